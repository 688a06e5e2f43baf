#include "LogGenerator.h"

#include <functional>

namespace {

QList<QString> strings(std::initializer_list<const char *> items)
{
    QList<QString> list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

} // namespace

LogGenerator::LogGenerator(unsigned seed)
    : m_random(seed)
{
}

int LogGenerator::between(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

QString LogGenerator::pick(const QList<QString> &list)
{
    return list.at(between(0, int(list.size()) - 1));
}

QString LogGenerator::callSign()
{
    static const QList<QString> prefixes
        = strings({ "K", "W", "N", "AA", "KB", "DL", "DK", "DJ", "G", "M", "F", "I", "IK", "EA", "EA8", "JA",
            "JH", "VK", "ZL", "PY", "LU", "UA", "RA", "SP", "OK", "OM", "HA", "YO", "LZ", "9A", "S5", "OH",
            "SM", "LA", "OZ", "ON", "PA", "HB9", "OE", "CT", "EI", "GM", "VE", "XE", "ZS", "4X", "BY", "HL",
            "YB", "VU", "TA", "SV", "ER", "UR", "YL", "LY", "ES", "KH6", "KL7", "CE", "CX", "HK", "YV" });
    static const QList<QString> letters = strings({ "A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L",
        "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Z" });
    QString call = pick(prefixes) + QString::number(between(0, 9));
    const int suffixLength = between(1, 3);
    for (int i = 0; i < suffixLength; ++i)
        call += pick(letters);
    switch (between(0, 19)) {
    case 0:
        return QStringLiteral("EA8/") + call;
    case 1:
        return call + QStringLiteral("/P");
    case 2:
        return call + QStringLiteral("/M");
    case 3:
        return call + QLatin1Char('/') + QString::number(between(0, 9));
    case 4:
        return QStringLiteral("F/") + call;
    default:
        return call;
    }
}

QString LogGenerator::comment()
{
    static const QList<QString> parts = strings({ "Nice signal", "QSB deep", "tnx for the <QSO>",
        "pse QSL via bureau", "59 both ways", "first contact\nafter the storm", "Antenna: 3 el. Yagi @ 12m",
        "worked on the <grey line>", "portable on a summit\r\nwith 5 W", "73 de Ştefan", "Grüße aus Köln",
        "a < b > c", "QRM from a contest" });
    QString text = pick(parts);
    if (between(0, 2) == 0)
        text += QStringLiteral(", ") + pick(parts);
    return text;
}

LogGenerator::Record LogGenerator::next()
{
    static const QList<QString> chartModes = strings({ "SSB", "CW", "RTTY", "PSK31", "JT65", "FM", "AM",
        "SSTV", "OLIVIA", "PSK63", "MFSK16", "PKT", "HELL", "CONTESTI", "THRB", "DOMINO" });
    static const QList<QString> otherModes = strings({ "FT8", "FT4", "MFSK", "JS8", "DIGITALVOICE", "C4FM" });
    static const QList<QString> bands = strings(
        { "160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "2m", "70cm" });
    static const QList<QString> names = strings({ "José", "Müller", "Øystein", "Łukasz", "Ştefan", "Jiří",
        "Zoë", "François", "Björn", "Ján", "John", "Mike", "Кирилл", "健一", "Ana María", "Dave" });
    static const QList<QString> towns = strings({ "München", "Kraków", "Brașov", "Zürich", "São Paulo",
        "Reykjavík", "Springfield", "Osaka", "Córdoba", "Tromsø" });
    static const QList<QString> yesNo = strings({ "Y", "N", "N", "R", "Y" });

    Record record;
    auto add = [&record](const char *name, const QString &value) {
        record.append({ QString::fromLatin1(name), value });
    };
    ++m_serial;
    const bool chartMode = between(0, 4) != 0;
    const QString band = pick(bands);
    add("QSO_DATE",
        QStringLiteral("20%1%2%3")
            .arg(between(10, 24))
            .arg(between(1, 12), 2, 10, QLatin1Char('0'))
            .arg(between(1, 28), 2, 10, QLatin1Char('0')));
    add("TIME_ON",
        QStringLiteral("%1%2")
            .arg(between(0, 23), 2, 10, QLatin1Char('0'))
            .arg(between(0, 59), 2, 10, QLatin1Char('0')));
    add("CALL", callSign());
    add("BAND", band);
    add("MODE", chartMode ? pick(chartModes) : pick(otherModes));
    add("FREQ", QStringLiteral("%1.%2").arg(between(1, 440)).arg(between(0, 99999), 5, 10, QLatin1Char('0')));
    add("RST_SENT", QStringLiteral("5%1").arg(between(1, 9)));
    add("RST_RCVD", QStringLiteral("5%1").arg(between(1, 9)));

    // The optional fields, each in about the share of records real logs give it.
    const int optional = between(0, 14);
    struct Optional
    {
        const char *name;
        std::function<QString()> value;
    };
    const Optional optionals[] = {
        { "NAME", [&] { return pick(names); } },
        { "QSL_SENT", [&] { return pick(yesNo); } },
        { "QSL_RCVD", [&] { return pick(yesNo); } },
        { "QTH", [&] { return pick(towns); } },
        { "GRIDSQUARE",
            [&] { return QStringLiteral("JN%1%2").arg(between(10, 99)).arg(QStringLiteral("ab")); } },
        { "COMMENT", [&] { return comment(); } },
        { "APP_N1MM_ID", [&] { return QStringLiteral("%1-%2|x").arg(m_serial).arg(between(0, 99999)); } },
        { "TIME_OFF", [&] { return QStringLiteral("%1").arg(between(0, 2359), 4, 10, QLatin1Char('0')); } },
        { "TX_PWR", [&] { return QString::number(between(5, 1500)); } },
        { "STATION_CALLSIGN", [&] { return QStringLiteral("YO3ABC"); } },
        { "MY_GRIDSQUARE", [&] { return QStringLiteral("KN34bk"); } },
        { "SUBMODE", [&] { return QStringLiteral("USB"); } },
        { "APP_LOG4OM_NOTE", [&] { return QStringLiteral("line one\nline: two"); } },
        { "CQZ", [&] { return QString::number(between(1, 40)); } },
    };
    for (int i = 0; i < optional; ++i)
        add(optionals[i].name, optionals[i].value());
    return record;
}

QString LogGenerator::header()
{
    return QStringLiteral("Generated log for the benchmark\n"
                          "<ADIF_VER:5>3.1.4 <PROGRAMID:9>Generator <CREATED_TIMESTAMP:15>20240101 120000\n"
                          "<EOH>\n");
}

void LogGenerator::appendRecord(QString &text, const Record &record)
{
    for (const Field &field : record) {
        text += QLatin1Char('<') + field.name + QLatin1Char(':') + QString::number(field.value.size())
            + QLatin1Char('>') + field.value + QLatin1Char(' ');
    }
    text += QLatin1String("<EOR>\n");
}

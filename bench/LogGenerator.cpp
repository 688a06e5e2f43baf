/*
 * Builds artificial ADIF logs out of fixed word lists and one seeded random engine. The header
 * goes first, then each record that next() returns is turned into text by appendRecord(). Uniform
 * records take a random number of fields from the front of a fixed table; merged ones follow one
 * of a dozen invented programs, which the constructor draws and which stay unchanged afterwards.
 * All draws share the engine, so adding, removing or moving one shifts those after it and gives
 * another log for the same seed.
 */
#include "LogGenerator.h"

#include <QPair>

#include <algorithm>
#include <functional>

namespace {

// The literals are read as UTF-8, so the source has to be saved and compiled in that encoding for
// names such as José to come out right.
QList<QString> strings(std::initializer_list<const char *> items)
{
    QList<QString> list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// Like the lists below, this one is built at the first call and lives until the program ends, so a
// reference to it can be handed out.
const QList<QString> &chartModes()
{
    static const QList<QString> modes = strings({ "SSB", "CW", "RTTY", "PSK31", "JT65", "FM", "AM", "SSTV",
        "OLIVIA", "PSK63", "MFSK16", "PKT", "HELL", "CONTESTI", "THRB", "DOMINO" });
    return modes;
}

const QList<QString> &otherModes()
{
    static const QList<QString> modes = strings({ "FT8", "FT4", "MFSK", "JS8", "DIGITALVOICE", "C4FM" });
    return modes;
}

// Kept in lower case; value() turns them into 20M or 70CM for the programs that write bands in
// capitals.
const QList<QString> &bands()
{
    static const QList<QString> list = strings(
        { "160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "2m", "70cm" });
    return list;
}

// Several scripts make the byte count differ from the character count: 健一 is two characters but
// six bytes in UTF-8.
const QList<QString> &names()
{
    static const QList<QString> list = strings({ "José", "Müller", "Øystein", "Łukasz", "Ştefan", "Jiří",
        "Zoë", "François", "Björn", "Ján", "John", "Mike", "Кирилл", "健一", "Ana María", "Dave" });
    return list;
}

const QList<QString> &towns()
{
    static const QList<QString> list = strings({ "München", "Kraków", "Brașov", "Zürich", "São Paulo",
        "Reykjavík", "Springfield", "Osaka", "Córdoba", "Tromsø" });
    return list;
}

// Repeated entries are weights: Y and N each take two draws of five, R one.
const QList<QString> &yesNo()
{
    static const QList<QString> list = strings({ "Y", "N", "N", "R", "Y" });
    return list;
}

// The fields every program writes, and those that programs write or leave out as they please:
// fields of the catalogue and, from SUBMODE on, fields of later ADIF versions and of programs.
const QList<QString> &coreFields()
{
    static const QList<QString> list = strings({ "QSO_DATE", "TIME_ON", "CALL", "BAND", "MODE" });
    return list;
}

// A program takes up to 16 different fields from here, at most six it always writes and ten it
// sometimes writes; a much shorter list would leave programs with fewer fields than drawn. A new
// name gets a plain number unless a test in value() matches it.
const QList<QString> &optionalFields()
{
    static const QList<QString> list = strings({ "FREQ", "RST_SENT", "RST_RCVD", "NAME", "QTH", "GRIDSQUARE",
        "COMMENT", "QSL_SENT", "QSL_RCVD", "TIME_OFF", "QSO_DATE_OFF", "TX_PWR", "STATION_CALLSIGN",
        "OPERATOR", "MY_GRIDSQUARE", "CQZ", "ITUZ", "DXCC", "COUNTRY", "CONT", "PFX", "STATE", "CNTY", "IOTA",
        "CONTEST_ID", "SRX", "STX", "PROP_MODE", "SAT_NAME", "LOTW_QSL_SENT", "LOTW_QSL_RCVD",
        "EQSL_QSL_SENT", "EQSL_QSL_RCVD", "QSL_VIA", "EMAIL", "MY_RIG", "NOTES", "SIG", "SIG_INFO", "FREQ_RX",
        "BAND_RX", "A_INDEX", "K_INDEX", "SFI", "ANT_AZ", "SUBMODE", "POTA_REF", "SOTA_REF", "MY_SOTA_REF",
        "WWFF_REF", "APP_N1MM_ID", "APP_LOG4OM_NOTE", "APP_LOTW_2XQSL", "APP_EQSL_AG", "APP_QRZLOG_LOGID",
        "APP_DXKEEPER_QSL_MSG" });
    return list;
}

// The ADIF type indicator of a field, for the programs that write them.
QString typeOf(const QString &name)
{
    if (name.endsWith(QLatin1String("DATE")) || name.endsWith(QLatin1String("DATE_OFF")))
        return QStringLiteral("D");
    if (name.startsWith(QLatin1String("TIME")))
        return QStringLiteral("T");
    // The ending Z covers CQZ, ITUZ and ANT_AZ.
    if (name == QLatin1String("FREQ") || name == QLatin1String("TX_PWR") || name.endsWith(QLatin1String("Z"))
        || name == QLatin1String("DXCC") || name == QLatin1String("APP_N1MM_ID"))
        return QStringLiteral("N");
    if (name == QLatin1String("NAME") || name == QLatin1String("QTH") || name == QLatin1String("COMMENT"))
        return QStringLiteral("I");
    return QStringLiteral("S");
}

} // namespace

LogGenerator::LogGenerator(unsigned seed, Shape shape)
    : m_random(seed)
    , m_shape(shape)
{
    // The programs are drawn before the first record, so they depend on the seed too. A uniform
    // log leaves m_programs empty, and nextMerged() needs at least one program.
    if (shape == Shape::Merged)
        makePrograms();
}

// Both ends are included: between(0, 4) gives one of five values. low must not be above high.
int LogGenerator::between(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

// The list must not be empty, or the range handed to between() would end at -1, below its start.
QString LogGenerator::pick(const QList<QString> &list)
{
    return list.at(between(0, int(list.size()) - 1));
}

// Joins a prefix, a digit and one to three letters, such as DL, 5 and AB to DL5AB. Five draws of
// twenty, a quarter of the calls, add a portable part: draw 3 followed by a 7 makes DL5AB/7, draw
// 0 makes EA8/DL5AB.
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

// Some parts hold words in angle brackets or line breaks, so a reader of the log has to go by the
// length in the tag and not search for the next bracket. One comment in three joins two parts,
// which may be the same one twice.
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
    // Counted before the record is made, so the first record has serial 1.
    ++m_serial;
    return m_shape == Shape::Merged ? nextMerged() : nextUniform();
}

LogGenerator::Record LogGenerator::nextUniform()
{
    Record record;
    auto add = [&record](const char *name, const QString &value) {
        record.append({ QString::fromLatin1(name), value });
    };
    // Only a 0 among the five values leads to otherModes(), so about four records in five get a
    // chart mode.
    const bool chartMode = between(0, 4) != 0;
    const QString band = pick(bands());
    // Days stop at 28 so that the date exists in every month: 14, 3 and 7 give 20140307.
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
    add("MODE", chartMode ? pick(chartModes()) : pick(otherModes()));
    // The fraction is padded to five digits: 14 and 74 give 14.00074. It is drawn apart from the
    // band, so the two need not agree.
    add("FREQ", QStringLiteral("%1.%2").arg(between(1, 440)).arg(between(0, 99999), 5, 10, QLatin1Char('0')));
    add("RST_SENT", QStringLiteral("5%1").arg(between(1, 9)));
    add("RST_RCVD", QStringLiteral("5%1").arg(between(1, 9)));

    // The optional fields, each in about the share of records real logs give it.
    const int optional = between(0, 14);
    // The value is a function, so a field that is left out makes no draw.
    struct Optional
    {
        const char *name;
        std::function<QString()> value;
    };
    const Optional optionals[] = {
        { "NAME", [&] { return pick(names()); } },
        { "QSL_SENT", [&] { return pick(yesNo()); } },
        { "QSL_RCVD", [&] { return pick(yesNo()); } },
        { "QTH", [&] { return pick(towns()); } },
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
    // The record takes entries from the front of the table, so the position sets the frequency:
    // NAME, the first, is in about 14 records of 15, COMMENT, the sixth, in 9, and CQZ, the last,
    // in one. The upper bound of the draw must not exceed the 14 entries.
    for (int i = 0; i < optional; ++i)
        add(optionals[i].name, optionals[i].value());
    return record;
}

void LogGenerator::makePrograms()
{
    // Each program writes the core fields and a choice of the others, in an order of its own.
    for (int p = 0; p < 12; ++p) {
        QList<QString> pool = optionalFields();
        std::shuffle(pool.begin(), pool.end(), m_random);
        // The two choices are neighbouring slices of the shuffled pool, so no field can be in
        // both.
        const int always = between(2, 6);
        const int sometimes = between(6, 10);
        QList<QPair<QString, int>> fields; // name, per cent of records that carry it
        for (const QString &name : coreFields() + pool.mid(0, always))
            fields.append({ name, 100 });
        for (const QString &name : pool.mid(always, sometimes))
            fields.append({ name, between(10, 50) });
        // Most programs begin with the date or the call; the rest of the order is their own.
        std::shuffle(fields.begin() + 2, fields.end(), m_random);
        // The shuffle above leaves QSO_DATE and TIME_ON in the first two places. For about half
        // the programs this swap moves the date to third place and puts first whatever field
        // landed there.
        if (between(0, 1) == 0)
            std::swap(fields[0], fields[2]);
        Program program;
        for (const auto &field : std::as_const(fields)) {
            program.order.append(field.first);
            program.chance.append(field.second);
        }
        // These habits follow from the program's number and use no draw, so each occurs under any
        // seed: 1, 6 and 11 write lower-case names, 2, 6 and 10 type indicators, 3 and 9 bands in
        // capitals.
        program.lowerCaseNames = p % 5 == 1;
        program.typeIndicators = p % 4 == 2;
        program.upperCaseBands = p % 6 == 3;
        m_programs.append(program);
    }
}

// The first matching test wins, so their order matters: QSL_VIA must be taken as a call sign
// before the test for QSL_ would make it a yes or no, and APP_DXKEEPER_QSL_MSG likewise as a
// comment.
QString LogGenerator::value(const QString &name, bool chartMode, bool upperCaseBand)
{
    if (name == QLatin1String("QSO_DATE") || name == QLatin1String("QSO_DATE_OFF"))
        return QStringLiteral("20%1%2%3")
            .arg(between(10, 24))
            .arg(between(1, 12), 2, 10, QLatin1Char('0'))
            .arg(between(1, 28), 2, 10, QLatin1Char('0'));
    if (name.startsWith(QLatin1String("TIME_")))
        return QStringLiteral("%1%2")
            .arg(between(0, 23), 2, 10, QLatin1Char('0'))
            .arg(between(0, 59), 2, 10, QLatin1Char('0'));
    if (name == QLatin1String("CALL") || name == QLatin1String("OPERATOR")
        || name == QLatin1String("QSL_VIA"))
        return callSign();
    if (name == QLatin1String("BAND") || name == QLatin1String("BAND_RX")) {
        const QString band = pick(bands());
        return upperCaseBand ? band.toUpper() : band;
    }
    if (name == QLatin1String("MODE"))
        return chartMode ? pick(chartModes()) : pick(otherModes());
    if (name.startsWith(QLatin1String("FREQ")))
        return QStringLiteral("%1.%2").arg(between(1, 440)).arg(between(0, 99999), 5, 10, QLatin1Char('0'));
    if (name.startsWith(QLatin1String("RST")))
        return QStringLiteral("5%1").arg(between(1, 9));
    if (name == QLatin1String("NAME") || name == QLatin1String("MY_RIG"))
        return pick(names());
    if (name == QLatin1String("QTH") || name == QLatin1String("CNTY") || name == QLatin1String("COUNTRY"))
        return pick(towns());
    if (name.contains(QLatin1String("GRIDSQUARE")))
        return QStringLiteral("JN%1ab").arg(between(10, 99));
    // One text in four starts with the serial and a bar, such as 17|Nice signal.
    if (name == QLatin1String("COMMENT") || name == QLatin1String("NOTES")
        || name.startsWith(QLatin1String("APP_")))
        return between(0, 3) == 0 ? QStringLiteral("%1|%2").arg(m_serial).arg(comment()) : comment();
    if (name.contains(QLatin1String("QSL_")))
        return pick(yesNo());
    if (name.endsWith(QLatin1String("REF")) || name.startsWith(QLatin1String("SIG")))
        return QStringLiteral("K-%1").arg(between(1, 9999), 4, 10, QLatin1Char('0'));
    if (name == QLatin1String("SUBMODE"))
        return QStringLiteral("USB");
    // Names that no test matched, such as DXCC, STATE or EMAIL, get a plain number.
    return QString::number(between(1, 1500));
}

LogGenerator::Record LogGenerator::nextMerged()
{
    const Program &program = m_programs.at(between(0, int(m_programs.size()) - 1));
    const bool chartMode = between(0, 4) != 0;
    Record record;
    for (qsizetype i = 0; i < program.order.size(); ++i) {
        // A draw from 1 to 100 is never above 100, so fields with that chance are always written;
        // a chance of 10 lets only the draws 1 to 10 through.
        if (between(1, 100) > program.chance.at(i))
            continue;
        const QString &name = program.order.at(i);
        // Only the written name changes case. value() and typeOf() compare with capitals and get
        // the name as listed; a lower-case one would match none of their tests.
        Field field { program.lowerCaseNames ? name.toLower() : name,
            value(name, chartMode, program.upperCaseBands) };
        if (program.typeIndicators)
            field.type = typeOf(name);
        record.append(field);
    }
    return record;
}

QString LogGenerator::header()
{
    // The lengths are typed by hand and must follow the text: 3.1.4 has 5 characters, Generator 9.
    // The fixed timestamp keeps the header the same in every run.
    return QStringLiteral("Generated log for the benchmark\n"
                          "<ADIF_VER:5>3.1.4 <PROGRAMID:9>Generator <CREATED_TIMESTAMP:15>20240101 120000\n"
                          "<EOH>\n");
}

void LogGenerator::appendRecord(QString &text, const Record &record)
{
    for (const Field &field : record) {
        text += QLatin1Char('<') + field.name + QLatin1Char(':')
            + QString::number(field.value.toUtf8().size());
        if (!field.type.isEmpty())
            text += QLatin1Char(':') + field.type;
        // The space after the value separates the fields and is not part of the length.
        text += QLatin1Char('>') + field.value + QLatin1Char(' ');
    }
    text += QLatin1String("<EOR>\n");
}

#include "CountryPrefixFile.h"

#include "LogMessage.h"

namespace {

// Removes from the first opening mark to the last closing mark, when at least one character
// stands between them: what the greedy pattern "\(.+\)" matches. Once the first opening mark
// finds no closing mark far enough behind it, no later one can, so one cut is all there is.
void removeOverride(QString &text, QChar open, QChar close)
{
    const qsizetype first = text.indexOf(open);
    const qsizetype last = text.lastIndexOf(close);
    if (first >= 0 && last > first + 1)
        text.remove(first, last - first + 1);
}

bool isBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

// A line of the file as an editor shows it. Bytes that are no text (a file of random bytes, a
// database, an image) give control characters, which no line of a country prefix file holds.
bool isText(QStringView line)
{
    for (const QChar c : line) {
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

// Whether the entity line marks a place that is no DXCC entity: '*' before its primary prefix,
// the eighth field of the line.
bool isDxccEntity(QStringView entityLine)
{
    const QList<QStringView> fields = entityLine.split(QLatin1Char(':'));
    return fields.size() < 8 || !fields.at(7).trimmed().startsWith(QLatin1Char('*'));
}

} // namespace

QString CountryPrefixFile::cleanPrefix(QStringView item)
{
    QString prefix;
    prefix.reserve(item.size());
    bool wholeCall = false;
    for (const QChar c : item) {
        if (c == QLatin1Char(' '))
            continue;
        if (c == wholeCallMark()) {
            wholeCall = wholeCall || prefix.isEmpty();
            continue;
        }
        prefix.append(c);
    }
    removeOverride(prefix, QLatin1Char('('), QLatin1Char(')')); // CQ zone
    removeOverride(prefix, QLatin1Char('['), QLatin1Char(']')); // ITU zone
    removeOverride(prefix, QLatin1Char('<'), QLatin1Char('>')); // position
    removeOverride(prefix, QLatin1Char('{'), QLatin1Char('}')); // continent
    removeOverride(prefix, QLatin1Char('~'), QLatin1Char('~')); // time offset
    prefix.remove(QLatin1Char(';'));
    // Call signs are matched without regard to case, so the table holds one case only.
    prefix = std::move(prefix).toUpper();
    if (wholeCall && !prefix.isEmpty())
        prefix.prepend(wholeCallMark());
    return prefix;
}

QList<CountryPrefixFile::Entry> CountryPrefixFile::parse(QStringView text)
{
    QList<QStringView> lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line
    for (QStringView &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }

    QList<Entry> entries;
    // Told once for the whole file: a file that is not one would give a line for every record.
    int unnamed = 0;
    QStringView firstUnnamed;
    qsizetype index = 0;
    while (index < lines.size()) {
        const QStringView entityLine = lines.at(index++);
        if (isBlank(entityLine))
            continue; // a blank line between records belongs to none of them
        const qsizetype colon = entityLine.indexOf(QLatin1Char(':'));
        const bool named = colon >= 0 && isText(entityLine);
        if (!named && unnamed++ == 0)
            firstUnnamed = entityLine;
        const QString country = entityLine.left(colon).toString();
        const bool kept = named && isDxccEntity(entityLine);

        while (index < lines.size()) {
            const QStringView line = lines.at(index++);
            if (kept) {
                for (const QStringView item : line.split(QLatin1Char(','))) {
                    if (!item.isEmpty())
                        entries.append({ cleanPrefix(item), country });
                }
            }
            if (line.endsWith(QLatin1Char(';')))
                break;
        }
    }
    if (unnamed > 0) {
        VLOG_WARN() << "Country prefix file:" << unnamed
                    << "entity lines without a name, their prefixes are skipped; the first:"
                    << (isText(firstUnnamed) ? firstUnnamed.left(80).toString()
                                             : QStringLiteral("(no text)"));
    }
    return entries;
}

QHash<QString, QString> CountryPrefixFile::primaryPrefixes(QStringView text)
{
    constexpr int PrimaryPrefixField = 7;
    QHash<QString, QString> prefixes;
    bool entityLine = true;
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (entityLine) {
            const QList<QStringView> fields = line.split(QLatin1Char(':'));
            if (fields.size() > PrimaryPrefixField && isText(line)) {
                QStringView prefix = fields.at(PrimaryPrefixField).trimmed();
                if (prefix.startsWith(QLatin1Char('*')))
                    prefix = prefix.mid(1);
                prefixes.insert(fields.first().toString(), prefix.toString().toUpper());
            }
        }
        // The prefix lines of a record run to the one that ends with ';'.
        entityLine = line.endsWith(QLatin1Char(';'));
    }
    return prefixes;
}

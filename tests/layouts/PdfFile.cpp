/*
 * Reads back a PDF so that tests can check its page count, title, sizes, text, word positions and
 * look. Most answers come from the command-line tools pdfinfo, pdftotext and pdftoppm, started
 * anew for each call through run(), so nothing is cached and the file may change between calls.
 * pageContents() instead searches the raw bytes for page objects and inflates their streams.
 * Failures surface as empty or zero results, not as errors. Lengths are converted from points to
 * millimetres.
 */
#include "PdfFile.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>

namespace {

// A point is 1/72 inch and an inch 25.4 mm, so a millimetre is about 2.835 points.
constexpr double PointsPerMillimetre = 72.0 / 25.4;

// First and last page are the same, which limits the tools to that one page.
QStringList pageRange(int page)
{
    return { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page) };
}

// The stream of object number, inflated where it is compressed; empty where there is none.
QByteArray objectStream(const QByteArray &pdf, int number)
{
    // The number must follow a line break or the start of the file, or looking for object 1 would
    // also hit "11 0 obj".
    const QRegularExpression object(QStringLiteral("(?:^|\\n)%1 0 obj\\b").arg(number));
    // Latin-1 turns each byte into one character, so positions in the match are valid as byte
    // offsets in pdf.
    const QRegularExpressionMatch start = object.match(QString::fromLatin1(pdf));
    if (!start.hasMatch())
        return QByteArray();
    const qsizetype end = pdf.indexOf("endobj", start.capturedEnd());
    const QByteArray body = pdf.mid(start.capturedEnd(), end - start.capturedEnd());
    qsizetype data = body.indexOf("stream");
    if (data < 0)
        return QByteArray();
    data += 6;
    while (data < body.size() && (body.at(data) == '\r' || body.at(data) == '\n'))
        ++data;
    // Searched from the back, as compressed data could happen to contain the same word.
    QByteArray stream = body.mid(data, body.lastIndexOf("endstream") - data);
    if (!body.left(data).contains("/FlateDecode"))
        return stream;
    // qUncompress wants the expected size in front of zlib's data; it grows past a small guess.
    QByteArray sized(4, '\0');
    // A compressed stream of 100 bytes announces 800, in the big-endian order qUncompress expects.
    qToBigEndian<quint32>(quint32(stream.size() * 8), sized.data());
    return qUncompress(sized + stream);
}

} // namespace

QList<QByteArray> PdfFile::pageContents() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    QList<QByteArray> pages;
    // The word boundary after Page keeps the /Pages tree nodes out. /Contents must follow /Type
    // before any closing angle bracket, and the results come in the order the page objects have in
    // the file.
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b[^>]*?/Contents\\s+(\\d+) 0 R"));
    QRegularExpressionMatchIterator found = page.globalMatch(QString::fromLatin1(pdf));
    while (found.hasNext())
        pages.append(objectStream(pdf, found.next().captured(1).toInt()));
    return pages;
}

PdfFile::PdfFile(const QString &path)
    : m_path(path)
{
}

int PdfFile::pageCount() const
{
    // A missing entry turns into 0, so a file pdfinfo cannot read counts as having no pages.
    return info(QStringList()).value(QStringLiteral("Pages")).toInt();
}

QString PdfFile::title() const
{
    return info(QStringList()).value(QStringLiteral("Title"));
}

QSizeF PdfFile::pageSize(int page) const
{
    // Given a page range, pdfinfo pads the page number to four places in this label, hence the
    // field width: page 1 has three blanks added in front.
    const QString size = info(pageRange(page)).value(QStringLiteral("Page %1 size").arg(page, 4));
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts")).match(size);
    if (!match.hasMatch())
        return QSizeF();
    // A width of 595.276 points, for example, gives 210 mm.
    return QSizeF(match.captured(1).toDouble() / PointsPerMillimetre,
        match.captured(2).toDouble() / PointsPerMillimetre);
}

QStringList PdfFile::lines(int page) const
{
    QStringList lines;
    const QString text
        = run(QStringLiteral("pdftotext"), pageRange(page) + QStringList { m_path, QStringLiteral("-") });
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty() && line.trimmed() != QStringLiteral("\f"))
            lines.append(line.trimmed());
    }
    return lines;
}

QList<PdfFile::Word> PdfFile::words(int page) const
{
    // With -bbox the tool writes one word element per word, with its box in points; the order of
    // attributes in the pattern has to match that output.
    const QString html = run(QStringLiteral("pdftotext"),
        QStringList { QStringLiteral("-bbox") } + pageRange(page)
            + QStringList { m_path, QStringLiteral("-") });
    QList<Word> words;
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\"[^>]*>([^<]*)</"
        "word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        words.append({ match.captured(5), match.captured(1).toDouble() / PointsPerMillimetre,
            match.captured(2).toDouble() / PointsPerMillimetre,
            match.captured(3).toDouble() / PointsPerMillimetre,
            match.captured(4).toDouble() / PointsPerMillimetre });
    }
    return words;
}

QImage PdfFile::render(int page, const QString &pngBase, int dotsPerInch) const
{
    // With -singlefile the tool adds just .png to the base name and no page number, which makes
    // the path loaded below predictable. If nothing was written there, the image is null.
    run(QStringLiteral("pdftoppm"),
        QStringList { QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dotsPerInch) }
            + pageRange(page) + QStringList { QStringLiteral("-singlefile"), m_path, pngBase });
    return QImage(pngBase + QStringLiteral(".png"));
}

QMap<QString, QString> PdfFile::info(const QStringList &pages) const
{
    QMap<QString, QString> values;
    const QString text = run(QStringLiteral("pdfinfo"), pages + QStringList { m_path });
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Splitting at the first colon keeps values that contain colons themselves, such as times,
        // in one piece.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            values.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return values;
}

QString PdfFile::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that is not installed or takes longer than 30 seconds yields an empty string, which
    // the callers pass on as empty results. The exit code is not consulted.
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

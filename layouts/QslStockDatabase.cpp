/*
 * Reads label templates from a folder of XML files into one sorted list and answers lookups from
 * it. installed() picks the folder and passes it to fromFolder(), which reads the paper sizes,
 * then the template files, then resolves aliases, sorts and builds the index. That order is
 * needed: templates find their paper by its id, an alias may precede its original, and the index
 * holds positions in the sorted list. Without a folder, template files or paper sizes the result
 * has no labels but an error string; a template file that fails is logged and left out.
 */
#include "QslStockDatabase.h"

#include "LogMessage.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Where glabels-data puts its templates, under each of the system's data folders.
const QStringList TemplateFolders { QStringLiteral("libglabels-3.0/templates") };
// The name does not match TemplatesPattern, so fromFolder() does not take this file for a template
// file.
const QString PaperSizesFile = QStringLiteral("paper-sizes.xml");
const QString TemplatesPattern = QStringLiteral("*-templates.xml");
// A template whose paper is given by its own width and height.
const QString OtherPaper = QStringLiteral("Other");

// The context given here has to equal the one in the QT_TRANSLATE_NOOP marks below, or the
// translation of a marked text is not found.
QString translated(const char *text)
{
    return QCoreApplication::translate("QslStockDatabase", text);
}

// A length of the template files: a number and a unit of mm, cm, in, pt or pc; a number alone
// counts in points. Zero where the text is no length.
qreal millimetres(QStringView text)
{
    struct Unit
    {
        QLatin1String suffix;
        qreal millimetres;
    };
    // Each factor turns one unit into millimetres: an inch is 25.4 mm and holds 72 points or 6
    // picas.
    static const Unit units[] = {
        { QLatin1String("mm"), 1.0 },
        { QLatin1String("cm"), 10.0 },
        { QLatin1String("in"), 25.4 },
        { QLatin1String("pt"), 25.4 / 72 },
        { QLatin1String("pc"), 25.4 / 6 },
    };
    text = text.trimmed();
    // Stands when no suffix matches: "36" is 36 * 25.4 / 72 = 12.7 mm, the same as "0.5in".
    qreal factor = 25.4 / 72;
    for (const Unit &unit : units) {
        if (text.endsWith(unit.suffix)) {
            text.chop(unit.suffix.size());
            factor = unit.millimetres;
            break;
        }
    }
    bool ok = false;
    const qreal value = text.trimmed().toDouble(&ok);
    return ok ? value * factor : 0;
}

// A missing attribute reads as empty text and so gives 0.
qreal lengthAttribute(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return millimetres(attributes.value(name));
}

// A missing or unreadable nx or ny becomes 0 here, not the default 1 of Grid, so such a grid adds
// no labels.
QslSheet::Grid gridOf(const QXmlStreamAttributes &attributes)
{
    QslSheet::Grid grid;
    grid.columns = attributes.value(QLatin1String("nx")).toInt();
    grid.rows = attributes.value(QLatin1String("ny")).toInt();
    grid.left = lengthAttribute(attributes, QLatin1String("x0"));
    grid.top = lengthAttribute(attributes, QLatin1String("y0"));
    grid.horizontalPitch = lengthAttribute(attributes, QLatin1String("dx"));
    grid.verticalPitch = lengthAttribute(attributes, QLatin1String("dy"));
    return grid;
}

// Part numbers read as a person reads them: digits by their value.
QCollator partCollator()
{
    QCollator collator(QLocale::c());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

QslStockDatabase QslStockDatabase::installed()
{
    // Gathers the paths tried, for the message and the log in case none of them exists.
    QStringList looked;
    for (const QString &relative : TemplateFolders) {
        const QString found = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation, relative, QStandardPaths::LocateDirectory);
        // The first folder found decides. If it turns out to be unusable, the database returned
        // carries fromFolder()'s error and no other folder is tried.
        if (!found.isEmpty())
            return fromFolder(found);
        for (const QString &base : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            looked.append(QDir(base).filePath(relative));
    }
    QslStockDatabase none;
    none.m_errorString
        = translated(QT_TRANSLATE_NOOP("QslStockDatabase",
                         "No label stock database was found (looked in %1): only a custom sheet can be "
                         "chosen. Installing the package glabels-data adds the sheets of many makers."))
              .arg(looked.join(QStringLiteral(", ")));
    VLOG_WARN() << "No label stock database in" << looked.join(QStringLiteral(", "));
    return none;
}

QslStockDatabase QslStockDatabase::fromFolder(const QString &folder)
{
    QslStockDatabase database;
    database.m_folder = folder;
    const QDir dir(folder);
    // Sorted by name so that the files are read in a fixed order, which also settles the order of
    // templates that compare equal in the stable sort below.
    const QStringList files = dir.entryList({ TemplatesPattern }, QDir::Files, QDir::Name);
    if (!dir.exists() || files.isEmpty()) {
        database.m_errorString
            = translated(QT_TRANSLATE_NOOP("QslStockDatabase",
                             "The label stock database in %1 holds no template files: only a custom sheet "
                             "can be chosen."))
                  .arg(QDir::toNativeSeparators(folder));
        return database;
    }
    // Without paper sizes, a template that names its paper would get an empty size and be dropped
    // as invalid, so reading ends here with the error already set.
    if (!database.readPaperSizes(dir.filePath(PaperSizesFile)))
        return database;
    QList<PendingAlias> aliases;
    for (const QString &name : files) {
        // A damaged file costs its own sheets only.
        TemplateFile file;
        // Each file fills a TemplateFile of its own, which is merged after the whole file was
        // read; one that breaks off halfway adds neither labels nor aliases nor to the count.
        if (!database.readTemplates(dir.filePath(name), file))
            continue;
        // Counts every Template element of the file, aliases and other shapes included, so it can
        // exceed the number of labels kept.
        database.m_templateCount += file.templateCount;
        database.m_labels.append(file.labels);
        aliases.append(file.aliases);
    }
    // Runs after the last file, as an alias may stand before its original, and before the sort, as
    // it appends its copies at the end.
    database.resolveAliases(aliases);

    const QCollator collator = partCollator();
    // Orders by brand, then by part within a brand. brands() relies on a brand's templates
    // standing side by side, and parts() returns them in this order.
    std::stable_sort(database.m_labels.begin(), database.m_labels.end(),
        [&collator](const QslStockTemplate &a, const QslStockTemplate &b) {
            const int brand = collator.compare(a.brand, b.brand);
            return brand != 0 ? brand < 0 : collator.compare(a.part, b.part) < 0;
        });
    // Positions are valid from here on because the list no longer changes. Where two templates
    // share a key, the later one in the list takes the entry.
    for (int i = 0; i < database.m_labels.size(); ++i)
        database.m_labelIndex.insert(key(database.m_labels.at(i).brand, database.m_labels.at(i).part), i);
    return database;
}

bool QslStockDatabase::readPaperSizes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorString = translated(QT_TRANSLATE_NOOP("QslStockDatabase",
                                       "The paper sizes of the label stock database could not be read from "
                                       "%1 (%2): only a custom sheet can be chosen."))
                            .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QXmlStreamReader xml(&file);
    // Goes through every token, so a Paper-size element is found at whatever depth it stands.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Paper-size")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            m_paperSizes.insert(attributes.value(QLatin1String("id")).toString(),
                QSizeF(lengthAttribute(attributes, QLatin1String("width")),
                    lengthAttribute(attributes, QLatin1String("height"))));
        }
    }
    // A well-formed file that lists no paper is as useless as a broken one, so both fail.
    if (xml.hasError() || m_paperSizes.isEmpty()) {
        m_errorString = translated(QT_TRANSLATE_NOOP("QslStockDatabase",
                                       "The paper sizes of the label stock database in %1 are damaged (%2): "
                                       "only a custom sheet can be chosen."))
                            .arg(QDir::toNativeSeparators(path), xml.errorString());
        return false;
    }
    return true;
}

// Writes to the templates argument and not to the database. After false it may hold part of the
// file, which the caller has to discard.
bool QslStockDatabase::readTemplates(const QString &path, TemplateFile &templates) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        VLOG_WARN() << "The label stock file" << path << "could not be read:" << file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    // A file that is not XML fails here too, since no start element can be read from it.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Glabels-templates")) {
        VLOG_WARN() << "The label stock file" << path << "holds no templates.";
        return false;
    }
    // Each pass has to leave the reader at the end of the child element, which both branches do;
    // otherwise the next call would step into that element's children.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Template"))
            readTemplate(xml, templates);
        else
            xml.skipCurrentElement();
    }
    // readNextStartElement() returns false at the end of the root element and on damage alike, so
    // the two are told apart here.
    if (xml.hasError()) {
        VLOG_WARN() << "The label stock file" << path << "is damaged at line" << xml.lineNumber() << ":"
                    << xml.errorString();
        return false;
    }
    return true;
}

// Expects the reader on the start of a Template element and leaves it at that element's end, by
// whichever way it returns.
void QslStockDatabase::readTemplate(QXmlStreamReader &xml, TemplateFile &templates) const
{
    ++templates.templateCount;
    const QXmlStreamAttributes attributes = xml.attributes();
    const QString brand = attributes.value(QLatin1String("brand")).toString();
    const QString part = attributes.value(QLatin1String("part")).toString();
    const QString aliasOf = attributes.value(QLatin1String("equiv")).toString();
    // An alias only names another part of its brand. It is set aside for resolveAliases(), and its
    // content is skipped.
    if (!aliasOf.isEmpty()) {
        templates.aliases.append({ brand, part, aliasOf });
        xml.skipCurrentElement();
        return;
    }

    QslStockTemplate label;
    label.brand = brand;
    label.part = part;
    label.description = attributes.value(QLatin1String("_description")).toString();
    if (label.description.isEmpty())
        label.description = attributes.value(QLatin1String("description")).toString();
    const QString paperId = attributes.value(QLatin1String("size")).toString();
    // The paper id stays empty for such a sheet, so distinctLabelCount() counts it when asked for
    // every paper but not when asked for a named one.
    if (paperId == OtherPaper) {
        label.sheet.setPaperSize(QSizeF(lengthAttribute(attributes, QLatin1String("width")),
            lengthAttribute(attributes, QLatin1String("height"))));
    } else {
        label.sheet.setPaperId(paperId);
        // An id that the paper sizes do not list gives an empty size, and the template is then
        // dropped by the isValid() test at the end.
        label.sheet.setPaperSize(m_paperSizes.value(paperId));
    }

    bool rectangular = false;
    while (xml.readNextStartElement()) {
        // Elements of another name, other label shapes among them, are passed over with all they
        // contain.
        if (xml.name() != QLatin1String("Label-rectangle")) {
            xml.skipCurrentElement();
            continue;
        }
        rectangular = true;
        const QXmlStreamAttributes shape = xml.attributes();
        label.sheet.setLabelSize(QSizeF(
            lengthAttribute(shape, QLatin1String("width")), lengthAttribute(shape, QLatin1String("height"))));
        label.sheet.setCornerRadius(lengthAttribute(shape, QLatin1String("round")));
        QList<QslSheet::Grid> grids;
        while (xml.readNextStartElement()) {
            // The attributes have to be read before the skip, which moves the reader on. The skip
            // applies to a Layout as well: it brings the reader to the element's end, ready for
            // the next sibling.
            if (xml.name() == QLatin1String("Layout"))
                grids.append(gridOf(xml.attributes()));
            xml.skipCurrentElement();
        }
        // Replaces rather than adds: if a template had a second Label-rectangle, its size, corners
        // and grids would take the place of the first one's.
        label.sheet.setGrids(grids);
    }
    // Drops templates without a rectangle and those whose paper, label size or grids came out
    // empty, so every label in the list has a sheet that can be printed on.
    if (rectangular && label.sheet.isValid())
        templates.labels.append(label);
}

void QslStockDatabase::resolveAliases(const QList<PendingAlias> &aliases)
{
    // Built before any alias is appended, so an alias that names another alias finds no original
    // and is left out.
    QHash<QString, int> originals;
    for (int i = 0; i < m_labels.size(); ++i)
        originals.insert(key(m_labels.at(i).brand, m_labels.at(i).part), i);
    for (const PendingAlias &alias : aliases) {
        // An alias of a round label or of a part that is not there has no rectangular sheet.
        const auto original = originals.constFind(key(alias.brand, alias.aliasOf));
        if (original == originals.cend())
            continue;
        // A copy of the original with its sheet and description; part and aliasOf are then
        // changed. The alias's brand only serves the lookup, so the original's spelling of it
        // stays.
        QslStockTemplate label = m_labels.at(*original);
        label.part = alias.part;
        label.aliasOf = alias.aliasOf;
        m_labels.append(label);
    }
}

// Makes lookups indifferent to case and to extra spaces: brand "Maker" and part " 12  A" give
// "maker 12 a".
QString QslStockDatabase::key(const QString &brand, const QString &part)
{
    return (brand + QLatin1Char(' ') + part).simplified().toLower();
}

// An empty paperId counts the labels of every paper. Aliases are left out because they repeat a
// sheet that is already counted.
int QslStockDatabase::distinctLabelCount(const QString &paperId) const
{
    return int(std::count_if(m_labels.cbegin(), m_labels.cend(), [&paperId](const QslStockTemplate &label) {
        return !label.isAlias() && (paperId.isEmpty() || label.sheet.paperId() == paperId);
    }));
}

QStringList QslStockDatabase::brands() const
{
    QStringList brands;
    for (const QslStockTemplate &label : m_labels) {
        // The list is sorted by brand, so comparing with the last brand added is enough to leave
        // out repeats.
        if (brands.isEmpty() || brands.constLast() != label.brand)
            brands.append(label.brand);
    }
    return brands;
}

QStringList QslStockDatabase::parts(const QString &brand) const
{
    QStringList parts;
    for (const QslStockTemplate &label : m_labels) {
        // The brand has to match exactly, case included, as brands() returns it. Aliases are
        // listed like other parts.
        if (label.brand == brand)
            parts.append(label.part);
    }
    return parts;
}

QList<QslStockTemplate> QslStockDatabase::search(const QString &text) const
{
    // A text without words gives an empty list, for which all_of() is true, so an empty search
    // returns every template.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<QslStockTemplate> found;
    for (const QslStockTemplate &label : m_labels) {
        // The words may come in any order and match inside longer ones: "a4 mak" finds a "Maker
        // 12" described as "A4 labels".
        const QString haystack = label.name() + QLatin1Char(' ') + label.description;
        const bool all = std::all_of(words.cbegin(), words.cend(),
            [&haystack](const QString &word) { return haystack.contains(word, Qt::CaseInsensitive); });
        if (all)
            found.append(label);
    }
    return found;
}

std::optional<QslStockTemplate> QslStockDatabase::find(const QString &brandAndPart) const
{
    // The same folding as in key(); if one of the two changes, the other has to follow, or lookups
    // miss.
    const QString simplified = brandAndPart.simplified().toLower();
    const auto found = m_labelIndex.constFind(simplified);
    if (found == m_labelIndex.cend())
        return std::nullopt;
    return m_labels.at(*found);
}

#pragma once

#include "QslStockTemplate.h"

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QXmlStreamReader;

// The label stock database that Debian's glabels-data package installs: the sheets of labels of
// many makers, read from its template files at run time. Of its templates only rectangular labels
// are kept (round labels, CDs and ellipses are not QSL labels); every length is in millimetres.
class QslStockDatabase
{
public:
    // The database found through the system's data folders; one that tells why there is none
    // where none is installed.
    static QslStockDatabase installed();
    // The database of the template files in one folder, with paper-sizes.xml beside them.
    static QslStockDatabase fromFolder(const QString &folder);

    bool isAvailable() const { return m_errorString.isEmpty(); }
    // Why there are no sheets to choose from, for the user; empty when the database was read.
    QString errorString() const { return m_errorString; }
    QString folder() const { return m_folder; }

    // Every template the files define, of every shape, aliases included.
    int templateCount() const { return m_templateCount; }
    // The rectangular labels, aliases included, each with its sheet.
    const QList<QslStockTemplate> &labels() const { return m_labels; }
    // Rectangular labels that are not aliases of another, on the paper given, or on any.
    int distinctLabelCount(const QString &paperId = QString()) const;

    // The makers, in alphabetical order, and the parts of one of them, in the order a person reads
    // part numbers (L7160 before L7163 before L71630).
    QStringList brands() const;
    QStringList parts(const QString &brand) const;
    // The labels whose brand, part or description hold every word of the text, ignoring case.
    QList<QslStockTemplate> search(const QString &text) const;
    // The label named "BRAND PART", ignoring case; none when there is no such label.
    std::optional<QslStockTemplate> find(const QString &brandAndPart) const;

private:
    struct PendingAlias
    {
        QString brand;
        QString part;
        QString aliasOf;
    };

    // What one template file defines.
    struct TemplateFile
    {
        int templateCount = 0;
        QList<QslStockTemplate> labels;
        QList<PendingAlias> aliases;
    };

    bool readPaperSizes(const QString &path);
    bool readTemplates(const QString &path, TemplateFile &file) const;
    void readTemplate(QXmlStreamReader &xml, TemplateFile &file) const;
    void resolveAliases(const QList<PendingAlias> &aliases);
    static QString key(const QString &brand, const QString &part);

    QString m_folder;
    QString m_errorString;
    int m_templateCount = 0;
    QHash<QString, QSizeF> m_paperSizes; // by the paper's id
    QList<QslStockTemplate> m_labels;
    QHash<QString, int> m_labelIndex; // position in m_labels by the lower-case "BRAND PART"
};

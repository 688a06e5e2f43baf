#pragma once

#include "QslSheet.h"

#include <QString>

// What a layout's labels are printed on: one label per page, the page the size of the label (the
// default, for label printers with roll stock); a sheet of the stock database, named by brand and
// part; or a sheet whose geometry the user typed.
//
// A named sheet keeps the geometry it had in the database when it was chosen, so printing never
// depends on the database being installed.
class QslStock
{
public:
    enum Kind { PageIsLabel = 0, NamedSheet = 1, CustomSheet = 2 };

    QslStock() = default;
    static QslStock named(const QString &brand, const QString &part, const QslSheet &sheet);
    static QslStock custom(const QslSheet &sheet);

    Kind kind() const { return m_kind; }
    bool isSheet() const { return m_kind != PageIsLabel; }
    QString brand() const { return m_brand; }
    QString part() const { return m_part; }
    // "BRAND PART" for a named sheet; empty otherwise.
    QString name() const;
    const QslSheet &sheet() const { return m_sheet; }

    bool operator==(const QslStock &other) const;
    bool operator!=(const QslStock &other) const { return !(*this == other); }

private:
    Kind m_kind = PageIsLabel;
    QString m_brand;
    QString m_part;
    QslSheet m_sheet;
};

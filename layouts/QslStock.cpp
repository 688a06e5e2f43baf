/*
 * Builds the two kinds of sheet stock, while a default-constructed stock stays one label per page.
 */
#include "QslStock.h"

QslStock QslStock::named(const QString &brand, const QString &part, const QslSheet &sheet)
{
    QslStock stock;
    stock.m_kind = NamedSheet;
    stock.m_brand = brand;
    stock.m_part = part;
    stock.m_sheet = sheet;
    return stock;
}

QslStock QslStock::custom(const QslSheet &sheet)
{
    QslStock stock;
    stock.m_kind = CustomSheet;
    stock.m_sheet = sheet;
    return stock;
}

QString QslStock::name() const
{
    if (m_kind != NamedSheet)
        return QString();
    // Joined by one space, as QslStockDatabase::key() joins them, so QslStockDatabase::find() can
    // look a stock up by this name.
    return m_brand + QLatin1Char(' ') + m_part;
}

bool QslStock::operator==(const QslStock &other) const
{
    return m_kind == other.m_kind && m_brand == other.m_brand && m_part == other.m_part
        && m_sheet == other.m_sheet;
}

#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

// The common shape of the callbook's answer records: a fixed row of texts, one per child element
// of one element of the answer. Fields describes the row: an enum Field whose last enumerator is
// FieldCount, and elementNames, the element name of each field in enum order. The record inherits
// them, so a field is named as Record::Key.
//
// A null text means that the answer did not carry the element, or carried it without text.
template<typename Fields> class QrzRecord : public Fields
{
public:
    using Field = typename Fields::Field;

    const QString &value(Field field) const { return m_values[index(field)]; }
    void setValue(Field field, const QString &text) { m_values[index(field)] = text; }

    void clear()
    {
        for (QString &text : m_values) {
            if (!text.isNull())
                text = QString();
        }
    }

    // Takes over every field that other carries and leaves the rest as they are.
    void mergeFrom(const QrzRecord &other)
    {
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            if (!other.m_values[i].isNull())
                m_values[i] = other.m_values[i];
        }
    }

    static QLatin1String elementName(Field field)
    {
        return QLatin1String(Fields::elementNames[index(field)]);
    }

    // Element names match whole, letter case included.
    static std::optional<Field> fieldForElement(QStringView name)
    {
        for (std::size_t i = 0; i < Fields::elementNames.size(); ++i) {
            if (name == QLatin1String(Fields::elementNames[i]))
                return static_cast<Field>(i);
        }
        return std::nullopt;
    }

    friend bool operator==(const QrzRecord &a, const QrzRecord &b) { return a.m_values == b.m_values; }
    friend bool operator!=(const QrzRecord &a, const QrzRecord &b) { return !(a == b); }

private:
    static constexpr std::size_t index(Field field) { return static_cast<std::size_t>(field); }

    static_assert(
        Fields::elementNames.size() == std::size_t(Fields::FieldCount), "one element name per field");

    std::array<QString, Fields::FieldCount> m_values;
};

#pragma once

#include <QList>
#include <QString>

#include <random>

// Makes a log of realistic contacts, the same for the same seed: 8 to 22 fields each, non-ASCII
// names, portable call signs, comments with '<' and line breaks, application-defined fields and
// about a fifth in modes outside the worked-country chart.
class LogGenerator
{
public:
    struct Field
    {
        QString name;
        QString value;
    };
    using Record = QList<Field>;

    explicit LogGenerator(unsigned seed);

    Record next();

    static QString header();
    static void appendRecord(QString &text, const Record &record);

private:
    QString pick(const QList<QString> &list);
    int between(int low, int high);
    QString callSign();
    QString comment();

    std::mt19937 m_random;
    int m_serial = 0;
};

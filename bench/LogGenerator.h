#pragma once

#include <QList>
#include <QString>

#include <random>

// Makes a log of realistic contacts, the same for the same seed: non-ASCII names, portable call
// signs, comments with '<' and line breaks, application-defined fields and about a fifth in modes
// outside the worked-country chart. Lengths are written in bytes of UTF-8, as loggers write them.
//
// A uniform log is written by one program: 8 to 22 fields per record, always in the same order.
// A merged log is what years of different programs leave behind: each record comes from one of a
// dozen programs, with that program's own choice of fields, their order, the case of their names
// and type indicators, and fields it writes only sometimes; the records carry well over a
// thousand different sets of field names.
class LogGenerator
{
public:
    enum class Shape { Uniform, Merged };

    struct Field
    {
        QString name;
        QString value;
        QString type = {}; // type indicator, written after the length when not empty
    };
    using Record = QList<Field>;

    explicit LogGenerator(unsigned seed, Shape shape = Shape::Uniform);

    Record next();

    static QString header();
    static void appendRecord(QString &text, const Record &record);

private:
    struct Program
    {
        QList<QString> order; // every field the program may write, in the order it writes them
        QList<int> chance; // per field of order: per cent of its records that carry it
        bool lowerCaseNames = false;
        bool typeIndicators = false;
        bool upperCaseBands = false;
    };

    QString pick(const QList<QString> &list);
    int between(int low, int high);
    QString callSign();
    QString comment();
    QString value(const QString &name, bool chartMode, bool upperCaseBand);
    Record nextUniform();
    Record nextMerged();
    void makePrograms();

    std::mt19937 m_random;
    Shape m_shape;
    int m_serial = 0;
    QList<Program> m_programs;
};

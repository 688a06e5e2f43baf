#pragma once

#include "QslSentMarks.h"

#include <QList>
#include <QMetaType>
#include <QString>

// How a print ended. Contacts are marked sent only when their labels reached the printer.
struct QslPrintResult
{
    int labelCount = 0; // labels handed to the printer
    int pageCount = 0; // pages they took
    int markedCount = 0; // contacts whose QSL_SENT is now "Y"
    QString errorMessage; // for the user; empty when everything went through
    QList<qint64> markedRowIds; // the contacts marked sent, in the order they were printed
    QslSentMarks marks; // what the marks replaced, to take them back

    bool succeeded() const { return errorMessage.isEmpty(); }

    static QslPrintResult failure(const QString &message)
    {
        QslPrintResult result;
        result.errorMessage = message;
        return result;
    }
};

Q_DECLARE_METATYPE(QslPrintResult)

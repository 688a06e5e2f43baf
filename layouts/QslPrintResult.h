#pragma once

#include <QMetaType>
#include <QString>

// How a print ended. Contacts are marked sent only when their labels reached the printer.
struct QslPrintResult
{
    int labelCount = 0; // labels handed to the printer
    int markedCount = 0; // contacts whose QSL_SENT is now "Y"
    QString errorMessage; // for the user; empty when everything went through

    bool succeeded() const { return errorMessage.isEmpty(); }
};

Q_DECLARE_METATYPE(QslPrintResult)

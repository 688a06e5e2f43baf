#pragma once

#include <QString>

// The error object of the ADIF loader and writer: the raising routine catches it a few lines
// further out, says what failed in the program's log and returns false. Raising it reports
// nothing by itself, so that each failure is told once, by the code that knows what it means.
class Exception
{
public:
    enum Severity { Debug = 0, Warning = 1, Critical = 2, Fatal = 3 };

    Exception(const QString &fileName, int lineNumber, int severity, const QString &message);
    Exception(const QString &fileName, int lineNumber, int severity);
    virtual ~Exception() = default;

    QString fileName() const { return m_fileName; }
    int lineNumber() const { return m_lineNumber; }
    int severity() const { return m_severity; }
    QString message() const { return m_message; }
    // The report of where and what: a heading for the severity, the source file, the line and the
    // message. Empty for a severity outside the four.
    QString text() const;

private:
    QString m_fileName;
    int m_lineNumber;
    int m_severity;
    QString m_message;
};

#pragma once

#include <QString>

// The error object of the ADIF reader, the writer and the country prefix file reader. Raising it
// reports it once, through Qt's message output on the channel of its severity; the raising
// routine catches it a few lines further out and returns false.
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
    QString text() const { return m_text; }

private:
    void buildText();

    QString m_fileName;
    int m_lineNumber;
    int m_severity;
    QString m_message;
    QString m_text;
};

#pragma once

#include <QString>

#include <memory>

class QFile;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

// Where the pages of one print go, and whether they all got there. A printer that prints to a
// file writes that file without telling whether the writes succeeded; for such a printer the
// pages go through a PDF writer of the same page and title into a file whose every write error
// is seen. Any other device takes the pages itself.
class QslPrintOutput
{
public:
    explicit QslPrintOutput(QPagedPaintDevice &device);
    ~QslPrintOutput();

    // Prepares the output; false, with errorString(), when the file cannot be created.
    bool open();

    // The device to paint the pages on, once open.
    QPagedPaintDevice &device();

    // After the painter has ended: false when not every page reached the output, with
    // errorString() telling why the file could not be written.
    bool close();

    // Gives up a print queue's job that cannot be completed; close() ends it.
    void abort();

    // The file the pages are written to; empty when they go to a print queue or another device.
    QString fileName() const;
    QString errorString() const { return m_errorString; }

private:
    QPagedPaintDevice &m_target;
    QPrinter *m_printer; // the target, when it is a printer
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QPdfWriter> m_pdfWriter;
    QString m_errorString;
};

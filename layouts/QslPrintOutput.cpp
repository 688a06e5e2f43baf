#include "QslPrintOutput.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

QslPrintOutput::QslPrintOutput(QPagedPaintDevice &device)
    : m_target(device)
    , m_printer(dynamic_cast<QPrinter *>(&device))
{
}

QslPrintOutput::~QslPrintOutput() = default;

bool QslPrintOutput::open()
{
    const QString path = fileName();
    if (path.isEmpty())
        return true;
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_errorString = m_file->errorString();
        m_file.reset();
        return false;
    }
    // The printer's own choices for the file: its page, resolution and document name.
    m_pdfWriter = std::make_unique<QPdfWriter>(m_file.get());
    m_pdfWriter->setPageLayout(m_printer->pageLayout());
    m_pdfWriter->setResolution(m_printer->resolution());
    m_pdfWriter->setTitle(m_printer->docName());
    m_pdfWriter->setCreator(m_printer->creator());
    m_pdfWriter->setPdfVersion(m_printer->pdfVersion());
    return true;
}

QPagedPaintDevice &QslPrintOutput::device()
{
    if (m_pdfWriter)
        return *m_pdfWriter;
    return m_target;
}

bool QslPrintOutput::close()
{
    if (m_file) {
        // Written data may still sit in the buffer: it has reached the file only once flushed.
        const bool written = m_file->flush() && m_file->error() == QFileDevice::NoError;
        if (!written)
            m_errorString = m_file->errorString();
        m_file->close();
        if (written && m_file->error() != QFileDevice::NoError)
            m_errorString = m_file->errorString();
        return m_errorString.isEmpty();
    }
    return !m_printer || m_printer->printerState() != QPrinter::Error;
}

void QslPrintOutput::abort()
{
    // A file is given up by closing it, which close() does and checks.
    if (!m_file && m_printer)
        m_printer->abort();
}

QString QslPrintOutput::fileName() const
{
    return m_printer ? m_printer->outputFileName() : QString();
}

#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What poppler's tools (pdfinfo, pdftotext, pdftoppm) read from a PDF file, in millimetres.
class PdfFile
{
public:
    explicit PdfFile(const QString &path);

    struct Word
    {
        QString text;
        double x; // left edge, mm
        double y; // top edge, mm
        double right; // right edge, mm
        double bottom; // bottom edge, mm
    };

    int pageCount() const;
    QString title() const;
    // Width and height of a page; empty when the file has no such page.
    QSizeF pageSize(int page) const;
    // The lines of text of a page, top to bottom, blank lines dropped.
    QStringList lines(int page) const;
    QList<Word> words(int page) const;
    // What each page draws, in order: the page's content stream, uncompressed, as the file holds
    // it. Two files whose pages draw the same have the same contents, whatever their dates.
    QList<QByteArray> pageContents() const;
    // The page as a picture of that many dots per inch, written beside pngBase.
    QImage render(int page, const QString &pngBase, int dotsPerInch = 100) const;

private:
    QMap<QString, QString> info(const QStringList &pages) const;
    static QString run(const QString &program, const QStringList &arguments);

    QString m_path;
};

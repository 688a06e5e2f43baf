/*
 * Builds a label layout, calls and stored contacts for a print, then measures the resulting PDF
 * against the placement computed from the layout. check goes page by page: first the size, then
 * the calls found and the page each belongs to, then the position of every word. The place of a
 * call in the list is its label index, so the list has to be in the order of the labels printed.
 * Problems come back as text, and the first one found ends the check.
 */
#include "SheetLabels.h"

#include "PdfFile.h"
#include "QslLabelPlacement.h"
#include "QslStockDatabase.h"

#include <QSqlQuery>

namespace {

// Text may stand this far off its cell and still count as inside it.
constexpr double Tolerance = 0.5;

} // namespace

QslLayout SheetLabels::averyL7163Layout()
{
    QslLayout layout(QStringLiteral("Avery"), QslLayout::Landscape, 99, 38);
    const std::optional<QslStockTemplate> stock
        = QslStockDatabase::installed().find(QStringLiteral("Avery L7163"));
    // Without this stock in the database the layout keeps its plain 99 x 38 mm.
    if (stock)
        layout.setStock(stock->stock());
    const QStringList keys = layout.availableItems().keys();
    for (const auto &[id, y] :
        { std::pair { QStringLiteral("CALL"), 8 }, std::pair { QStringLiteral("QSO_DATE"), 22 } }) {
        // Looked up afresh for each item, so the second position holds even if using the first
        // item changed the list.
        const int position = int(layout.availableItems().keys().indexOf(id));
        layout.availableItem(position)->setPosition(6, y);
        layout.availableItem(position)->setWidth(60);
        layout.useAvailableItem(position);
    }
    return layout;
}

QStringList SheetLabels::calls(int count)
{
    QStringList calls;
    // The letters count in base 26: 0 gives K1AA, 25 K1AZ, 26 K1BA and 675 K1ZZ, the last with two
    // letters from A to Z.
    for (int i = 0; i < count; ++i)
        calls.append(QStringLiteral("K1%1%2").arg(QChar(u'A' + i / 26)).arg(QChar(u'A' + i % 26)));
    return calls;
}

QList<qint64> SheetLabels::storeContacts(const QSqlDatabase &database, const QStringList &calls)
{
    QList<qint64> rowIds;
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO qsos (CALL, QSO_DATE, QSL_SENT) VALUES (?, '20240315', 'N')"));
    for (const QString &call : calls) {
        insert.addBindValue(call);
        // An empty list stands for failure; rows inserted before it are not taken back here.
        if (!insert.exec())
            return {};
        rowIds.append(insert.lastInsertId().toLongLong());
    }
    return rowIds;
}

QString SheetLabels::check(const QString &pdfPath, const QslLayout &layout, int startPosition,
    const QStringList &calls, const QList<int> &labelsPerPage)
{
    const PdfFile pdf(pdfPath);
    if (pdf.pageCount() != labelsPerPage.size())
        return QStringLiteral("%1 pages instead of %2").arg(pdf.pageCount()).arg(labelsPerPage.size());
    const QslLabelPlacement placement(layout, startPosition);
    int label = 0;
    for (int page = 1; page <= pdf.pageCount(); ++page) {
        const QSizeF size = pdf.pageSize(page);
        if (qAbs(size.width() - placement.pageSize().width()) > 0.5
            || qAbs(size.height() - placement.pageSize().height()) > 0.5)
            return QStringLiteral("page %1 is %2 x %3 mm").arg(page).arg(size.width()).arg(size.height());
        QStringList found;
        for (const PdfFile::Word &word : pdf.words(page)) {
            if (!word.text.startsWith(QLatin1String("K1")))
                continue;
            found.append(word.text);
            const int index = int(calls.indexOf(word.text));
            const QslLabelPlacement::Place place = placement.place(index);
            // The placement counts pages from 0, the PDF file from 1.
            if (index < 0 || place.page != page - 1)
                return QStringLiteral("%1 is on page %2").arg(word.text).arg(page);
        }
        if (found.size() != labelsPerPage.at(page - 1))
            return QStringLiteral("page %1 holds %2 labels: %3")
                .arg(page)
                .arg(found.size())
                .arg(found.join(QLatin1Char(' ')));
        label += int(found.size());
        // Every word of the page, the dates too, inside the cell of its label: the cell whose top
        // is nearest above it.
        for (const PdfFile::Word &word : pdf.words(page)) {
            QRectF cell;
            // There is no break: when the widened cells of two labels both hold the word's top
            // left corner, the label with the higher index wins.
            for (int index = 0; index < calls.size(); ++index) {
                const QslLabelPlacement::Place place = placement.place(index);
                if (place.page == page - 1
                    && place.cell.adjusted(-Tolerance, -Tolerance, Tolerance, Tolerance)
                           .contains(QPointF(word.x, word.y)))
                    cell = place.cell;
            }
            if (cell.isNull() || word.right > cell.right() + Tolerance
                || word.bottom > cell.bottom() + Tolerance || word.x < cell.left() - Tolerance
                || word.y < cell.top() - Tolerance)
                return QStringLiteral("\"%1\" on page %2 at %3, %4 - %5, %6 mm is outside its cell")
                    .arg(word.text)
                    .arg(page)
                    .arg(word.x)
                    .arg(word.y)
                    .arg(word.right)
                    .arg(word.bottom);
        }
    }
    // The count of each page already matched labelsPerPage, so this fails when the expected counts
    // themselves do not add up to the number of calls.
    if (label != calls.size())
        return QStringLiteral("%1 labels instead of %2").arg(label).arg(calls.size());
    return QString();
}

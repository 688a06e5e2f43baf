#include "LogTableView.h"

#include "LogRows.h"
#include "LogTableModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>
#include <iterator>

namespace {

const char *const headers[]
    = { QT_TRANSLATE_NOOP("LogTableView", "Date"), QT_TRANSLATE_NOOP("LogTableView", "Time"),
          QT_TRANSLATE_NOOP("LogTableView", "Call"), QT_TRANSLATE_NOOP("LogTableView", "Name"),
          QT_TRANSLATE_NOOP("LogTableView", "Band"), QT_TRANSLATE_NOOP("LogTableView", "Mode"),
          QT_TRANSLATE_NOOP("LogTableView", "RST Sent"), QT_TRANSLATE_NOOP("LogTableView", "RST Received"),
          QT_TRANSLATE_NOOP("LogTableView", "QSL Sent"), QT_TRANSLATE_NOOP("LogTableView", "QSL Received") };
// A header for each column the model shows.
constexpr int columnCount = LogRows::columnCount;
static_assert(std::size(headers) == columnCount);

} // namespace

LogTableView::LogTableView(QWidget *parent)
    : QTableView(parent)
{
}

LogTableModel *LogTableView::logModel() const
{
    return qobject_cast<LogTableModel *>(model());
}

void LogTableView::setLogModel(LogTableModel *model)
{
    static const int widths[] = { 70, 60, 100, 150, 60, 70, 90, 90, 90, 90 };
    static_assert(std::size(widths) == columnCount);

    if (LogTableModel *previous = logModel())
        disconnect(previous, nullptr, this, nullptr);
    setModel(model);
    if (!model)
        return;
    setHeaderTexts();
    // A new table lists the contacts in file order: no column shows a sort arrow until one is chosen.
    QHeaderView *header = horizontalHeader();
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // The widths suit the small Windows dialog font; a date or a time must still fit a larger font.
    const int dateWidth = header->fontMetrics().horizontalAdvance(QStringLiteral("8888/88/88")) + 16;
    const int timeWidth = header->fontMetrics().horizontalAdvance(QStringLiteral("88:88:88")) + 16;
    for (int column = 0; column < columnCount; ++column) {
        const int fitting = column == 0 ? dateWidth : column == 1 ? timeWidth : 0;
        header->resizeSection(column, std::max(widths[column], fitting));
    }
    widenColumnsToHeaders();

    // The table takes clicks again once it shows the contacts of the log loaded.
    connect(model, &LogTableModel::refilled, this, [this] {
        emit rowsRefilled(logModel()->rowCount());
        if (!m_loadRunning)
            setEnabled(true);
    });
    connect(model, &LogTableModel::refillFailed, this, [this](const QString &reason) {
        emit refillFailed(reason);
        if (!m_loadRunning)
            setEnabled(true);
    });
}

void LogTableView::setLoadRunning(bool running)
{
    m_loadRunning = running;
    if (running)
        setEnabled(false);
}

QList<qint64> LogTableView::selectedRowIds() const
{
    QList<qint64> rowIds;
    const LogTableModel *model = logModel();
    if (!model || !selectionModel())
        return rowIds;
    const QModelIndexList selected = selectionModel()->selectedRows(0);
    for (const QModelIndex &index : selected)
        rowIds.append(model->rowId(index.row()));
    return rowIds;
}

void LogTableView::setHeaderTexts()
{
    LogTableModel *model = logModel();
    for (int column = 0; column < columnCount; ++column)
        model->setHeaderData(column, Qt::Horizontal, tr(headers[column]));
}

// A column is never narrower than its header, bold as it shows while a row is selected, with room
// for the sort arrow.
void LogTableView::widenColumnsToHeaders()
{
    QHeaderView *header = horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
}

void LogTableView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || !logModel())
        return;
    setHeaderTexts();
    widenColumnsToHeaders();
}

#include "LogTableView.h"

#include "LogRows.h"
#include "LogTableModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <iterator>
#include <utility>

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

    connect(model, &LogTableModel::reorderingChanged, this, &LogTableView::onReorderingChanged);
    onReorderingChanged(model->isReordering());
    connect(model, &QAbstractItemModel::layoutChanged, this, &LogTableView::onRowsMoved);
    // A log read afresh is shown from its top.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        scrollToTop();
        onRowsMoved();
    });
    connect(
        selectionModel(), &QItemSelectionModel::currentChanged, this, &LogTableView::tellCurrentAndSelection);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &LogTableView::tellCurrentAndSelection);
    tellCurrentAndSelection();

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

QSize LogTableView::minimumSizeHint() const
{
    QSize hint = QTableView::minimumSizeHint();
    const int rows = verticalHeader()->defaultSectionSize();
    hint.setHeight(std::min(hint.height(),
        horizontalHeader()->sizeHint().height() + rows + horizontalScrollBar()->sizeHint().height()
            + 2 * frameWidth()));
    return hint;
}

bool LogTableView::hasSelectedContacts() const
{
    return logModel() && selectionModel() && selectionModel()->hasSelection();
}

void LogTableView::onReorderingChanged(bool reordering)
{
    if (reordering)
        viewport()->setCursor(Qt::BusyCursor);
    else
        viewport()->unsetCursor();
}

void LogTableView::onRowsMoved()
{
    m_rangeStartMoved = true;
    // The selection model keeps quiet about the contacts a filter hid.
    tellCurrentAndSelection();
}

void LogTableView::tellCurrentAndSelection()
{
    const LogTableModel *model = logModel();
    const QModelIndex current = currentIndex();
    const qint64 rowId
        = model && current.isValid() && current.row() < model->rowCount() ? model->rowId(current.row()) : 0;
    const bool anySelected = hasSelectedContacts();
    if (rowId != m_currentRowId) {
        m_currentRowId = rowId;
        Q_EMIT currentContactChanged(rowId);
    }
    if (anySelected != m_anySelected) {
        m_anySelected = anySelected;
        Q_EMIT contactSelectionChanged(anySelected);
    }
}

// A row chosen while the rows are about to move would be another contact once they moved: the
// choice is not taken at all.
void LogTableView::mousePressEvent(QMouseEvent *event)
{
    const LogTableModel *model = logModel();
    m_pressDropped = model && model->isReordering();
    if (m_pressDropped)
        event->accept();
    else
        QTableView::mousePressEvent(event);
}

void LogTableView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressDropped)
        event->accept();
    else
        QTableView::mouseMoveEvent(event);
}

void LogTableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (std::exchange(m_pressDropped, false))
        event->accept();
    else
        QTableView::mouseReleaseEvent(event);
}

void LogTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const LogTableModel *model = logModel();
    if (model && model->isReordering())
        event->accept();
    else
        QTableView::mouseDoubleClickEvent(event);
}

void LogTableView::keyPressEvent(QKeyEvent *event)
{
    const LogTableModel *model = logModel();
    const bool focusKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (model && model->isReordering() && !focusKey)
        event->accept();
    else
        QTableView::keyPressEvent(event);
}

// After the rows moved, the start of the last range may stand far from where the user sees the
// selection: a Shift click or key then chooses its row alone and starts a new range there.
QItemSelectionModel::SelectionFlags LogTableView::selectionCommand(
    const QModelIndex &index, const QEvent *event) const
{
    QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    const bool input
        = event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress);
    if (!input)
        return command;
    if (m_rangeStartMoved && command.testFlag(QItemSelectionModel::Current))
        command = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    if (!command.testFlag(QItemSelectionModel::Current))
        m_rangeStartMoved = false;
    return command;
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

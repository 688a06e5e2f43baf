#include "LogTableModel.h"

#include "AdifCatalogue.h"
#include "BandOrder.h"
#include "LogMessage.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// The text with the separator put in before each of the positions.
QString separated(QStringView text, QChar separator, std::initializer_list<qsizetype> positions)
{
    QString result;
    result.reserve(text.size() + qsizetype(positions.size()));
    qsizetype from = 0;
    for (const qsizetype position : positions) {
        result.append(text.mid(from, position - from));
        result.append(separator);
        from = position;
    }
    result.append(text.mid(from));
    return result;
}

} // namespace

LogTableModel::LogTableModel(const QString &databasePath, QObject *parent)
    : QAbstractTableModel(parent)
    , m_databasePath(databasePath)
    , m_headers(AdifCatalogue::logTableColumns())
{
    connect(&m_worker, &QThread::finished, this, &LogTableModel::onWorkerFinished);
}

LogTableModel::~LogTableModel()
{
    disconnect(&m_worker, nullptr, this, nullptr);
    m_worker.wait();
}

const QColor &LogTableModel::qslGreen()
{
    static const QColor green(120, 255, 120);
    return green;
}

const QColor &LogTableModel::qslRed()
{
    static const QColor red(255, 120, 120);
    return red;
}

QString LogTableModel::formattedDate(QStringView yyyymmdd)
{
    if (yyyymmdd.size() != 8)
        return yyyymmdd.toString();
    return separated(yyyymmdd, QLatin1Char('/'), { 4, 6 });
}

QString LogTableModel::formattedTime(QStringView time)
{
    if (time.size() == 4)
        return separated(time, QLatin1Char(':'), { 2 });
    if (time.size() == 6)
        return separated(time, QLatin1Char(':'), { 2, 4 });
    return time.toString();
}

void LogTableModel::setBandOrder(const BandOrder &bands)
{
    // The worker reads the sorter only while a job runs.
    m_worker.wait();
    m_worker.setSorter(LogRowSorter(bands));
}

void LogTableModel::refill()
{
    m_refillWanted = true;
    startNextJob();
}

void LogTableModel::reread(const QList<qint64> &rowIds)
{
    if (rowIds.isEmpty())
        return;
    m_rereadWanted.append(rowIds);
    startNextJob();
}

void LogTableModel::clear()
{
    beginResetModel();
    m_rows.reset();
    m_sorted = SystemVector<int>();
    m_shown = SystemVector<int>();
    endResetModel();
    Q_EMIT countsChanged(0, 0);
}

void LogTableModel::setFilter(const LogFilter &filter)
{
    m_wantedFilter = filter;
    // Without contacts, and none on their way, there is nothing to filter: the filter holds at
    // once, and the table is not shown busy for it, as at the window's start.
    if (m_job == Job::None && !m_refillWanted && contactCount() == 0) {
        m_shownFilter = filter;
        updateState();
        return;
    }
    scheduleNextJob();
}

void LogTableModel::sort(int column, Qt::SortOrder order)
{
    m_wantedSort = { column, order };
    startNextJob();
}

// A filter changes as the user types, and a new log comes with a new search: a filter waits for
// the event loop, so that a refill asked for in the same go reads the contacts with it.
void LogTableModel::scheduleNextJob()
{
    updateState();
    if (std::exchange(m_jobScheduled, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_jobScheduled = false;
            startNextJob();
        },
        Qt::QueuedConnection);
}

// One job at a time; whatever was asked for meanwhile follows when it has been shown: a read of
// every contact first, then contacts read again, then a new order.
void LogTableModel::startNextJob()
{
    // The outcome of a finished job is the handler's to take, even before it has run.
    if (m_job != Job::None)
        return;
    m_jobRows = m_rows;
    if (m_refillWanted) {
        m_refillWanted = false;
        m_rereadWanted.clear();
        m_jobSort = m_wantedSort;
        m_jobFilter = m_wantedFilter;
        m_job = Job::Read;
        m_worker.startReading(m_databasePath, m_jobSort, m_jobFilter);
    } else if (!m_rereadWanted.isEmpty() && m_rows) {
        m_job = Job::Reread;
        m_worker.startRereading(m_databasePath, std::exchange(m_rereadWanted, {}));
    } else if (m_wantedSort != m_shownSort || m_wantedFilter != m_shownFilter) {
        if (contactCount() > 0) {
            m_jobSort = m_wantedSort;
            m_jobFilter = m_wantedFilter;
            std::optional<LogTableWorker::Sort> sort;
            if (m_jobSort != m_shownSort)
                sort = m_jobSort;
            m_job = Job::Reorder;
            m_worker.startReordering(m_rows, std::move(m_sorted), sort, m_jobFilter);
        } else {
            m_shownSort = m_wantedSort;
            m_shownFilter = m_wantedFilter;
        }
    } else {
        m_rereadWanted.clear(); // no contact to read again
    }
    updateState();
}

void LogTableModel::updateState()
{
    const bool orderWanted = m_wantedSort != m_shownSort || m_wantedFilter != m_shownFilter;
    m_working = m_job != Job::None || m_refillWanted || !m_rereadWanted.isEmpty() || orderWanted;
    const bool reordering = m_job == Job::Read || m_job == Job::Reorder || m_refillWanted || orderWanted;
    if (reordering == m_reordering)
        return;
    m_reordering = reordering;
    Q_EMIT reorderingChanged(reordering);
}

void LogTableModel::onWorkerFinished()
{
    // finished() comes just before the thread is done with its last steps.
    m_worker.wait();
    const Job job = std::exchange(m_job, Job::None);
    LogTableWorker::Outcome outcome = m_worker.takeOutcome();
    // What the job worked on was let go meanwhile, or a newer read is about to replace it.
    const bool sameRows = m_jobRows == m_rows;
    const bool outdated = m_refillWanted || (job != Job::Read && !sameRows);
    m_jobRows.reset();
    const QString failure = outcome.errorText;
    bool announce = false;
    if (!outdated) {
        switch (job) {
        case Job::Read:
            if (!failure.isEmpty())
                VLOG_ERROR() << "The log table could not be read:" << failure;
            showRows(std::move(outcome));
            announce = true;
            break;
        case Job::Reread:
            if (!failure.isEmpty())
                VLOG_ERROR() << "The contacts of the log table could not be read again:" << failure;
            else
                showContacts(outcome.contacts);
            announce = true;
            break;
        case Job::Reorder:
            showOrder(std::move(outcome));
            break;
        case Job::None:
            break;
        }
    } else if (job == Job::Reorder) {
        // The order is kept for the rows it was made for, unless they went.
        if (sameRows)
            m_sorted = std::move(outcome.sorted);
    }
    startNextJob();
    if (!announce)
        return;
    if (job == Job::Read) {
        if (failure.isEmpty())
            Q_EMIT refilled();
        else
            Q_EMIT refillFailed(failure);
    } else if (failure.isEmpty()) {
        Q_EMIT contactsReread();
    } else {
        Q_EMIT contactsRereadFailed(failure);
    }
}

void LogTableModel::showRows(LogTableWorker::Outcome outcome)
{
    beginResetModel();
    m_rows = std::move(outcome.rows);
    m_sorted = std::move(outcome.sorted);
    m_shown = std::move(outcome.shown);
    m_shownSort = m_jobSort;
    m_shownFilter = m_jobFilter;
    endResetModel();
    Q_EMIT countsChanged(rowCount(), contactCount());
}

// The rows move, and every index that the view or its selection holds moves with its contact; the
// index of a contact no longer shown goes.
void LogTableModel::showOrder(LogTableWorker::Outcome outcome)
{
    const bool sameRows = outcome.shown.size() == m_shown.size();
    const auto hint
        = sameRows ? QAbstractItemModel::VerticalSortHint : QAbstractItemModel::NoLayoutChangeHint;
    Q_EMIT layoutAboutToBeChanged({}, hint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) {
        const int row
            = index.isValid() ? outcome.positions[std::size_t(m_shown[std::size_t(index.row())])] : -1;
        after.append(row >= 0 ? createIndex(row, index.column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    m_sorted = std::move(outcome.sorted);
    m_shown = std::move(outcome.shown);
    m_shownSort = m_jobSort;
    m_shownFilter = m_jobFilter;
    Q_EMIT layoutChanged({}, hint);
    if (!sameRows)
        Q_EMIT countsChanged(rowCount(), contactCount());
}

// The contacts stay in their rows, even where the new values would sort or filter them elsewhere:
// the user sees what changed where it was.
void LogTableModel::showContacts(const LogRows::ContactsById &contacts)
{
    // A flag per record: finding the rows of a few contacts among a million shown costs a pass
    // of bit tests on the GUI thread.
    std::vector<bool> changed(std::size_t(m_rows->count()), false);
    bool anyChanged = false;
    for (const auto &[rowId, contact] : contacts) {
        const int record = m_rows->recordOf(rowId);
        if (record < 0)
            continue;
        m_rows->replace(record, contact);
        changed[std::size_t(record)] = true;
        anyChanged = true;
    }
    if (!anyChanged)
        return;
    int first = -1;
    int last = -1;
    for (std::size_t row = 0; row < m_shown.size(); ++row) {
        if (changed[std::size_t(m_shown[row])]) {
            if (first < 0)
                first = int(row);
            last = int(row);
        }
    }
    if (first >= 0)
        Q_EMIT dataChanged(index(first, 0), index(last, LogRows::columnCount - 1));
}

qint64 LogTableModel::rowId(int row) const
{
    return m_rows->rowId(m_shown[std::size_t(row)]);
}

int LogTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int LogTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LogRows::columnCount;
}

QVariant LogTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const QByteArrayView stored = m_rows->cell(m_shown[std::size_t(index.row())], index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == LogRows::DateColumn)
            return formattedDate(QString::fromUtf8(stored));
        if (index.column() == LogRows::TimeColumn)
            return formattedTime(QString::fromUtf8(stored));
        return QString::fromUtf8(stored);
    case Qt::EditRole:
        return QString::fromUtf8(stored);
    case Qt::BackgroundRole:
        if (index.column() != LogRows::QslSentColumn && index.column() != LogRows::QslReceivedColumn)
            return QVariant();
        if (stored == "Y")
            return qslGreen();
        if (stored == "N")
            return qslRed();
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0
        && section < LogRows::columnCount)
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool LogTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0
        || section >= LogRows::columnCount)
        return false;
    m_headers[section] = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

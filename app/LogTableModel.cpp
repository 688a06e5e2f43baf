#include "LogTableModel.h"

#include "AdifCatalogue.h"
#include "LogMessage.h"

#include <initializer_list>
#include <utility>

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

void LogTableModel::refill()
{
    m_refillWanted = true;
    m_working = true;
    startNextJob();
}

void LogTableModel::sort(int column, Qt::SortOrder order)
{
    m_wantedSortColumn = column;
    m_wantedSortOrder = order;
    m_working = true;
    startNextJob();
}

// One job at a time; whatever was asked for meanwhile follows when it has been shown.
void LogTableModel::startNextJob()
{
    // The outcome of a finished job is the handler's to take, even before it has run.
    if (m_jobRunning)
        return;
    m_jobSortColumn = m_wantedSortColumn;
    m_jobSortOrder = m_wantedSortOrder;
    if (m_refillWanted) {
        m_refillWanted = false;
        m_reading = true;
        m_jobRunning = true;
        m_worker.startReading(m_databasePath, m_jobSortColumn, m_jobSortOrder);
        return;
    }
    if (m_jobSortColumn != m_sortColumn || m_jobSortOrder != m_sortOrder) {
        if (!m_order.empty()) {
            m_jobRunning = true;
            m_worker.startSorting(m_rows, m_order, m_jobSortColumn, m_jobSortOrder);
            return;
        }
        m_sortColumn = m_jobSortColumn;
        m_sortOrder = m_jobSortOrder;
    }
    m_working = false;
}

void LogTableModel::onWorkerFinished()
{
    // finished() comes just before the thread is done with its last steps.
    m_worker.wait();
    m_jobRunning = false;
    LogTableWorker::Outcome outcome = m_worker.takeOutcome();
    bool shownRead = false;
    QString failure;
    if (std::exchange(m_reading, false)) {
        // Rows that a newer read is about to replace are not shown at all.
        if (!m_refillWanted) {
            failure = outcome.errorText;
            if (!failure.isEmpty())
                VLOG_ERROR() << "The log table could not be read:" << failure;
            showRows(std::move(outcome));
            shownRead = true;
        }
    } else {
        showOrder(std::move(outcome));
    }
    startNextJob();
    if (!shownRead)
        return;
    if (failure.isEmpty())
        Q_EMIT refilled();
    else
        Q_EMIT refillFailed(failure);
}

void LogTableModel::showRows(LogTableWorker::Outcome outcome)
{
    beginResetModel();
    m_rows = std::move(outcome.rows);
    m_order = std::move(outcome.order);
    m_sortColumn = m_jobSortColumn;
    m_sortOrder = m_jobSortOrder;
    endResetModel();
}

// The rows move, and every index that the view or its selection holds moves with its contact.
void LogTableModel::showOrder(LogTableWorker::Outcome outcome)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(index.isValid() ? createIndex(
                         outcome.positions[std::size_t(m_order[std::size_t(index.row())])], index.column())
                                     : QModelIndex());
    changePersistentIndexList(before, after);
    m_order = std::move(outcome.order);
    m_sortColumn = m_jobSortColumn;
    m_sortOrder = m_jobSortOrder;
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

qint64 LogTableModel::rowId(int row) const
{
    return m_rows->rowId(m_order[std::size_t(row)]);
}

int LogTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int LogTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LogRows::columnCount;
}

QVariant LogTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const QByteArrayView stored = m_rows->cell(m_order[std::size_t(index.row())], index.column());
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

#include "AdifRecordQueue.h"

namespace {

// Besides the batch being filled and the one being stored: what the reader may be ahead by.
constexpr int waitingBatches = 2;

// A batch that held a long value gives its memory back rather than keep it for the next ones.
constexpr qsizetype keptCapacity = 4 << 20;

} // namespace

AdifRecordQueue::AdifRecordQueue()
    : m_filling(std::make_unique<Batch>())
{
    for (int i = 0; i < waitingBatches; ++i)
        m_free.push_back(std::make_unique<Batch>());
}

bool AdifRecordQueue::push()
{
    std::unique_lock lock(m_mutex);
    m_roomFreed.wait(lock, [this] { return m_stopped || !m_free.empty(); });
    if (m_stopped)
        return false;
    m_ready.push_back(std::move(m_filling));
    m_filling = std::move(m_free.back());
    m_free.pop_back();
    lock.unlock();
    m_batchReady.notify_one();
    return true;
}

void AdifRecordQueue::close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        if (m_filling->recordCount > 0)
            m_ready.push_back(std::move(m_filling));
    }
    m_batchReady.notify_one();
}

const AdifRecordQueue::Batch *AdifRecordQueue::take()
{
    std::unique_lock lock(m_mutex);
    if (m_taken) {
        recycle(std::move(m_taken));
        m_roomFreed.notify_one();
    }
    m_batchReady.wait(lock, [this] { return m_closed || !m_ready.empty(); });
    if (m_ready.empty())
        return nullptr;
    m_taken = std::move(m_ready.front());
    m_ready.pop_front();
    return m_taken.get();
}

void AdifRecordQueue::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_roomFreed.notify_one();
}

void AdifRecordQueue::recycle(BatchPointer batch)
{
    // Buffers already empty are left alone: the reading side writes them next.
    const auto empty = [](QByteArray &bytes) {
        if (bytes.capacity() > keptCapacity)
            bytes = QByteArray();
        else if (!bytes.isEmpty())
            bytes.truncate(0);
    };
    empty(batch->values);
    for (size_t i = 0; i < batch->recordCount; ++i)
        empty(batch->records[i].extraFields);
    batch->recordCount = 0;
    batch->fields.clear();
    m_free.push_back(std::move(batch));
}

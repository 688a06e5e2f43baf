#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// The records of an ADIF file on their way from the thread that reads the file to the one that
// stores them: the reader fills a batch while the storer inserts the one before. The reader waits
// when it is a few batches ahead, so a log of any size passes through a little memory.
class AdifRecordQueue
{
public:
    // A value of a record: its column, and where it stands among its batch's values.
    struct Field
    {
        int column;
        qsizetype offset;
        qsizetype size;
    };

    // An end of record. Its values stand in its batch's values, after those of the record before.
    struct Record
    {
        // Packed for APP_DEFINED; empty when the record has none. It comes from the reading side
        // by exchange, not by copy, so that a value of any length is held once, and goes back to
        // it for later records.
        QByteArray extraFields;
        size_t fieldsEnd = 0; // its fields follow those of the stored record before
        int percentRead = 0; // of the file, once the record was read
        bool stored = false; // a record without any value is not
    };

    struct Batch
    {
        // The values of the stored records' columns, UTF-8, one record after the other. The
        // reading side writes them in place, and the storing side reads them front to back, so
        // that each side touches the memory of the other as little as it can.
        QByteArray values;
        std::vector<Field> fields;
        std::vector<Record> records; // the first recordCount are this batch's, the rest for reuse
        size_t recordCount = 0;

        // The next record, its buffers empty.
        Record &append()
        {
            if (recordCount == records.size())
                records.emplace_back();
            return records[recordCount++];
        }
        // Enough for one hand-over: large enough that waking the other thread is rare, small
        // enough that the two threads keep each other busy from the start.
        bool isFull() const { return recordCount >= 1024; }
    };

    AdifRecordQueue();

    // The reading side. The batch being filled.
    Batch &filling() { return *m_filling; }
    const Batch &filling() const { return *m_filling; }
    // Hands the batch over and starts a new one, after waiting for room. False, with nothing
    // handed over, once the storing side has stopped.
    bool push();
    // Hands over what the batch holds and tells the storing side that nothing more comes.
    void close();

    // The storing side. The next batch, after waiting for one; nullptr when the reading side has
    // closed and every batch was taken. The batch taken before goes back to the reading side.
    const Batch *take();
    // Gives up: the reading side's next push() returns false.
    void stop();

private:
    using BatchPointer = std::unique_ptr<Batch>;

    void recycle(BatchPointer batch);

    std::mutex m_mutex;
    std::condition_variable m_roomFreed;
    std::condition_variable m_batchReady;
    BatchPointer m_filling;
    BatchPointer m_taken;
    std::deque<BatchPointer> m_ready;
    std::vector<BatchPointer> m_free;
    bool m_closed = false;
    bool m_stopped = false;
};

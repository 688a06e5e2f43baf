#pragma once

#include <QByteArray>

// A named system object that exists while the program runs, so another process could see that an
// instance is running; it is removed again when the object goes. Creating it never blocks and
// never fails start-up; nothing waits on it.
class NamedSystemMutex
{
public:
    explicit NamedSystemMutex(const QByteArray &name);
    ~NamedSystemMutex();

    NamedSystemMutex(const NamedSystemMutex &) = delete;
    NamedSystemMutex &operator=(const NamedSystemMutex &) = delete;

    bool isCreated() const { return m_handle != nullptr; }

private:
    QByteArray m_name;
    void *m_handle = nullptr;
};

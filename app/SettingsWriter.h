#pragma once

#include <QString>
#include <QThreadPool>
#include <QVariant>

#include <functional>

class QSettings;

// Writes to the settings store on a thread of its own, one write after the other in the order
// given. Each write ends with the store's sync to disk, which takes the file's lock and flushes
// both with fdatasync: on a busy disk that takes long enough to freeze the window, so the window
// never writes the store itself. A write is seen by readers of the store once it has run; the
// window keeps what it wrote in its own hands meanwhile.
class SettingsWriter
{
public:
    using Write = std::function<void(QSettings &settings)>;

    SettingsWriter();
    // Waits for the writes asked for.
    ~SettingsWriter();

    SettingsWriter(const SettingsWriter &) = delete;
    SettingsWriter &operator=(const SettingsWriter &) = delete;

    void write(Write write);
    void setValue(const QString &key, const QVariant &value);

    // Returns once every write asked for has run.
    void waitForWrites();

private:
    QThreadPool m_thread;
};

#include "SettingsWriter.h"

#include "SettingsStore.h"

SettingsWriter::SettingsWriter()
{
    // One thread, so that the writes run in the order they were asked for.
    m_thread.setMaxThreadCount(1);
}

SettingsWriter::~SettingsWriter()
{
    waitForWrites();
}

void SettingsWriter::write(Write write)
{
    m_thread.start([write = std::move(write)] {
        SettingsStore settings;
        write(settings);
        // The store syncs as it goes, on this thread.
    });
}

void SettingsWriter::setValue(const QString &key, const QVariant &value)
{
    write([key, value](QSettings &settings) { settings.setValue(key, value); });
}

void SettingsWriter::waitForWrites()
{
    m_thread.waitForDone();
}

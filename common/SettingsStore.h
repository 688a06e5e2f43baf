#pragma once

#include <QSettings>

// The program's settings store: user scope, organisation "Ostrek", application "Varnel". Every
// reader and writer opens one for the length of its work. The file holds the scrambled callbook
// password, so whatever is written through it leaves the file readable by its owner only.
class SettingsStore : public QSettings
{
public:
    SettingsStore();
    ~SettingsStore() override;

    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;
};

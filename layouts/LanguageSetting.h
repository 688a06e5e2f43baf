#pragma once

class QSettings;

// The language of the user interface as the settings store keeps it (key "Language"). English is
// the language of the source texts; any other stored number selects no language at all.
class LanguageSetting
{
public:
    enum Language { English = 0, Romanian = 1 };

    static int read();
    static void write(int language);
    // Into a store open already, whose owner syncs it.
    static void write(QSettings &settings, int language);
};

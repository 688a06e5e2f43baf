#pragma once

#include <QString>

// The operator's general options, station data and callbook account as stored in the settings
// store. The one place that knows their keys, their defaults and how the password is kept; the
// main window reads them from here at start, and the General Settings dialog edits them.
struct GeneralSettingsValues
{
    bool autoUpdateCheckEnabled = true;
    bool backupAdifEnabled = true;
    QString stationCallsign;
    QString stationName;
    QString stationQth;
    QString stationLocator;
    QString stationTransceiver;
    QString stationAntenna;
    bool qrzEnabled = false;
    QString qrzUsername;
    QString qrzPassword;

    // What is stored, with the defaults for what is not; a password that does not unscramble with
    // the program's key reads as empty. Reading writes nothing.
    static GeneralSettingsValues load();

    // Stores every value (the password scrambled) and leaves the file readable by its owner only.
    // Returns false when the settings file could not be written.
    bool save() const;

    // The settings file, as a failed save names it.
    static QString storeFileName();
};

#pragma once

class QSettings;

// The settings file holds the scrambled callbook password, so it stays readable by its owner only.
// Writes the pending changes of a file-backed store and leaves the file at mode 0600. A missing
// file is first created empty with that mode, so its contents are never readable by others, not
// even for a moment; later writes replace the file atomically and keep the mode of the old one.
// Returns false, with a log line, when the file could not be written or restricted.
bool syncSettingsOwnerOnly(QSettings &settings);

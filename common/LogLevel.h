#pragma once

// Severity of a log line. The configured level is a plain integer read from the settings
// store without range checks: a line is written when its level is at least the configured one,
// so 6 (Off) and above silence the log and a negative level lets everything through.
enum class LogLevel : int { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Fatal = 5, Off = 6 };

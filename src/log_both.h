#pragma once

#include <QString>

// Writes a printf-style text both to Qt's debug output and to the log at
// the given level (a level of write_log); at most 1023 characters.
void log_both(const QString& level, const char* format, ...) __attribute__((format(printf, 2, 3)));

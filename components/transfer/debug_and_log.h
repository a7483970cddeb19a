#pragma once

#include <QString>

// Writes one formatted message to Qt's debug output and through write_log at
// the given level (the two channels most diagnostics of the frame source and
// its threads go to).
void debug_and_log(const QString& level, const char* format, ...) __attribute__((format(printf, 2, 3)));

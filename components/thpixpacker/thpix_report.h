#pragma once

// Writes one formatted message to Qt's debug output and to the log at the
// given level ("debug" ... "critical").
void report_both(const char* level, const char* format, ...) __attribute__((format(printf, 2, 3)));

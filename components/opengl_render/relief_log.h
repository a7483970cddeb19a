#pragma once

// A debug line of the 3-D relief to Qt's debug output and the log file.
void relief_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

#pragma once

// Writes an error both to Qt's debug output and to the log (level "error").
void log_error_both(const char* text);

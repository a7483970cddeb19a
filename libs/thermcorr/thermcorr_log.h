#pragma once

namespace thermcorr {

// Writes "thermcorr: " and the message to the standard error stream when
// the registered level is at least `level`.
void log_message(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace thermcorr

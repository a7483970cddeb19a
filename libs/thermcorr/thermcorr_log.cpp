/*
 * Prints messages up to a level kept in one atomic variable; it starts at off, so errors and
 * warnings stay silent until thermcorr_log_register raises it.
 */
#include "thermcorr_log.h"

#include "thermcorr.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {
std::atomic<int> registered_level{THERMCORR_LOG_OFF};
}

namespace thermcorr {

void log_message(int level, const char* format, ...)
{
    if (registered_level.load() < level)
        return;
    // Longer messages are cut to 511 characters.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "thermcorr: %s\n", text);
}

} // namespace thermcorr

extern "C" int thermcorr_log_register(int level)
{
    if (level < THERMCORR_LOG_OFF || level > THERMCORR_LOG_WARNING)
        return THERMCORR_ERR_LEVEL;
    registered_level.store(level);
    return THERMCORR_OK;
}

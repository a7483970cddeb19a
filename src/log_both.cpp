/*
 * Formats a message once and sends the same text to both outputs.
 */
#include "log_both.h"

#include "logger.h"

#include <QDebug>

#include <cstdarg>
#include <cstdio>

void log_both(const QString& level, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Passed through "%s" because the finished text may itself contain percent signs.
    qDebug("%s", text);
    write_log(level, "%s", text);
}

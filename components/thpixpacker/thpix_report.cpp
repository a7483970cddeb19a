/*
 * Formats a message once, cut to 1023 bytes, and sends the same text to both outputs.
 */
#include "thpix_report.h"

#include "logger.h"

#include <QDebug>

#include <cstdarg>
#include <cstdio>

void report_both(const char* level, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    qDebug().noquote() << text;
    // Passed through "%s" so that percent signs in the text stay literal.
    write_log(QString::fromLatin1(level), "%s", text);
}

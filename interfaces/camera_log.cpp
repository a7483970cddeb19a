/*
 * Formats messages into a fixed stack buffer, cutting longer ones, and sends them to Qt's debug
 * output and, for camera_log, to the log.
 */
#include "camera_log.h"

#include "logger.h"

#include <QDebug>

#include <cstdarg>
#include <cstdio>

namespace {

const size_t kTextMax = 1024;

void format_text(char (&text)[kTextMax], const char* format, va_list args)
{
    std::vsnprintf(text, sizeof text, format, args);
}

} // namespace

void camera_log(const char* level, const char* format, ...)
{
    char text[kTextMax];
    va_list args;
    va_start(args, format);
    format_text(text, format, args);
    va_end(args);
    qDebug().noquote() << text;
    // Passed as an argument, so percent signs in the finished text are not interpreted again.
    write_log(level, "%s", text);
}

void camera_print(const char* format, ...)
{
    char text[kTextMax];
    va_list args;
    va_start(args, format);
    format_text(text, format, args);
    va_end(args);
    qDebug().noquote() << text;
}

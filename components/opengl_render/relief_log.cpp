/*
 * Formats the text once into a fixed buffer, cutting it after 1023 bytes, and sends it to both
 * outputs.
 */
#include "relief_log.h"

#include "logger.h"

#include <QDebug>

#include <cstdarg>
#include <cstdio>

void relief_log(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    qDebug().noquote() << text;
    write_log("debug", "%s", text);
}

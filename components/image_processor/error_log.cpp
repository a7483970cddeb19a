/*
 * Hands the text over as a "%s" argument, so percent signs in it print literally.
 */
#include "error_log.h"

#include "logger.h"

#include <QDebug>

void log_error_both(const char* text)
{
    qDebug("%s", text);
    write_log("error", "%s", text);
}

#pragma once

#include "thpix.h"

#include <QList>
#include <QVariantList>

// The shapes of a picture record as the interface adds them: per node its
// coordinates followed by its kind ([x1, y1, "point"], [x1, y1, x2, y2,
// "line"], [x1, y1, x2, y2, "rect"], [x, y, radius, "arc"]), in list order,
// at most the record's shape count. Logs "temp measure number is 0" for a
// record without shapes and "TYPE ERROR" for a node of another type.
QList<QVariantList> shape_messages(const Thpix_AllData_t& record);

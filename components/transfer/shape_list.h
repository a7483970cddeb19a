#pragma once

#include "thpix.h"

#include <QVariantMap>

// Edits of the measurement-shape list of a picture record. Nodes are heap
// blocks of their own (malloc/free), as the picture coder hands them out.

// Appends the shape of a one-key map ("point": [x, y], "line"/"rect":
// [x1, y1, x2, y2], "arc": [x, y, r]) unless an equal shape is listed.
void add_shape(Thpix_AllData_t& record, const QVariantMap& shape);
// Removes the last shape of the type named by "del_point", "del_line",
// "del_rect" or "del_arc".
void delete_last_shape(Thpix_AllData_t& record, const QVariantMap& request);
// Releases every node: null head, count 0.
void release_shapes(Thpix_AllData_t& record);

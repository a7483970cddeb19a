#pragma once

#include "thpix.h"

#include <QVariantList>

// Writes measurement results (the lists of measure_all: points, lines,
// rectangles, circles, polygons, whole frame, time) into a shape list: the
// k-th node of a type takes the k-th entry of its group, [lowest, highest,
// average, x and y of the lowest, x and y of the highest, ...]. Nodes
// without an entry, and nodes of other types, keep their values; at most
// `count` nodes are visited.
void apply_shape_results(temp_measure_shape_info_t* head, int count, const QVariantList& results);

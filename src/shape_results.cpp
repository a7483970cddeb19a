/*
 * Copies temperatures and their positions from nested result lists into a linked list of shapes.
 * The node type selects the group and a counter per group selects the entry, so types may be mixed
 * in the list.
 */
#include "shape_results.h"

namespace {

// Result group of a shape-list node type; -1 for types without one.
int group_of(uint8_t type)
{
    switch (type) {
    case THPIX_TM_SHAPE_POINT: return 0;
    case THPIX_TM_SHAPE_LINE: return 1;
    case THPIX_TM_SHAPE_RECTANGLE: return 2;
    case THPIX_TM_SHAPE_CIRCLE: return 3;
    default: return -1;
    }
}

// Clamps before converting, since an out-of-range double has no defined result: -3 gives 0, 70000
// gives 65535, 12.9 gives 12.
uint16_t position(const QVariant& v)
{
    const double d = v.toDouble();
    return d > 0 ? (d < 65535 ? uint16_t(d) : uint16_t(65535)) : uint16_t(0);
}

} // namespace

void apply_shape_results(temp_measure_shape_info_t* head, int count, const QVariantList& results)
{
    int seen[4] = {0, 0, 0, 0};
    int visited = 0;
    for (temp_measure_shape_info_t* node = head; node && visited < count; node = node->next, ++visited) {
        const int group = group_of(node->type);
        if (group < 0 || group >= results.size())
            continue;
        const QVariantList entries = results.at(group).toList();
        // Counts even when the entry proves unusable, so later nodes keep their own entries.
        // Point, line, point take entries 0, 0 and 1.
        const int index = seen[group]++;
        if (index >= entries.size())
            continue;
        const QVariantList e = entries.at(index).toList();
        if (e.size() < 7)
            continue;
        node->min_temp = e.at(0).toFloat();
        node->max_temp = e.at(1).toFloat();
        node->avg_temp = e.at(2).toFloat();
        node->min_temp_x = position(e.at(3));
        node->min_temp_y = position(e.at(4));
        node->max_temp_x = position(e.at(5));
        node->max_temp_y = position(e.at(6));
    }
}

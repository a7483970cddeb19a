// ThpixPacker: the four lists of measurement shapes and the shape count.

#include "thpix_packer.h"

#include "logger.h"

// Returns a pointer to the packer's own list, so changes through it take effect directly. The
// caller must handle the null returned for a type outside the four.
QList<PackerShape>* ThpixPacker::list_of(int type)
{
    switch (type) {
    case TM_SHAPE_POINT:
        return &settings.points;
    case TM_SHAPE_LINE:
        return &settings.lines;
    case TM_SHAPE_RECTANGLE:
        return &settings.rectangles;
    case TM_SHAPE_CIRCLE:
        return &settings.circles;
    default:
        return nullptr;
    }
}

// Appends by passing the list's current size as the index to the overload below, which does the
// checks and the counting. The type has to be resolved here first because the size depends on it.
int ThpixPacker::insert_temp_measure_shape_info(int type, int x1, int y1, int x2, int y2, float dist, float ems,
                                                float ref_temp, float max_temp, float min_temp, float avg_temp,
                                                int max_pos, int min_pos, const QString& label)
{
    QList<PackerShape>* list = is_key("temp_measure_shape_type_e", type) ? list_of(type) : nullptr;
    if (!list)
        return -1;
    return insert_temp_measure_shape_info(list->size(), type, x1, y1, x2, y2, dist, ems, ref_temp, max_temp,
                                          min_temp, avg_temp, max_pos, min_pos, label);
}

// The index counts within the list of the given type, not across the four lists. Unknown types,
// negative or too large indexes and duplicates give -1 without changing the lists or the count.
int ThpixPacker::insert_temp_measure_shape_info(int index, int type, int x1, int y1, int x2, int y2, float dist,
                                                float ems, float ref_temp, float max_temp, float min_temp,
                                                float avg_temp, int max_pos, int min_pos, const QString& label)
{
    QList<PackerShape>* list = is_key("temp_measure_shape_type_e", type) ? list_of(type) : nullptr;
    if (!list || index < 0)
        return -1;
    PackerShape shape;
    shape.type = type;
    shape.label = label;
    shape.x1 = x1;
    shape.y1 = y1;
    shape.dist = dist;
    shape.ems = ems;
    shape.ref_temp = ref_temp;
    shape.avg_temp = avg_temp;
    // A point keeps the PackerShape defaults for these six fields, whatever the caller passed. Two
    // point calls that differ just in max_temp therefore build the same shape, and the second is
    // refused as a duplicate.
    if (type != TM_SHAPE_POINT) {
        shape.x2 = x2;
        shape.y2 = y2;
        shape.max_temp = max_temp;
        shape.min_temp = min_temp;
        shape.max_pos = max_pos;
        shape.min_pos = min_pos;
    }
    // This check must follow the filling of shape, because it compares the shape in the form in
    // which it would be stored.
    if (list->contains(shape)) {
        write_log("warn", "the same data exists" ZQ_LOG_WHERE_FMT,
                  ZQ_LOG_WHERE("ThpixPacker::insert_temp_measure_shape_info"));
        return -1;
    }
    // An index equal to the size appends. With two shapes in the list, 0, 1 and 2 are accepted and
    // 3 is refused.
    if (index > list->size())
        return -1;
    list->insert(index, shape);
    // The count covers the four lists together and starts from the unset marker, which must not be
    // used in arithmetic; the first shape therefore sets it to 1.
    settings.shape_count = settings.shape_count == kUnsetInt ? 1 : settings.shape_count + 1;
    return 0;
}

// A point has no second pair of coordinates, so the marker stands in for them. The maximum,
// minimum and their positions are accepted but dropped for points further down.
int ThpixPacker::insert_point_info(int x1, int y1, float dist, float ems, float ref_temp, float max_temp,
                                   float min_temp, float avg_temp, int max_pos, int min_pos, const QString& label)
{
    return insert_temp_measure_shape_info(TM_SHAPE_POINT, x1, y1, kUnsetInt, kUnsetInt, dist, ems, ref_temp,
                                          max_temp, min_temp, avg_temp, max_pos, min_pos, label);
}

int ThpixPacker::insert_point_info(int index, int x1, int y1, float dist, float ems, float ref_temp, float max_temp,
                                   float min_temp, float avg_temp, int max_pos, int min_pos, const QString& label)
{
    return insert_temp_measure_shape_info(index, TM_SHAPE_POINT, x1, y1, kUnsetInt, kUnsetInt, dist, ems, ref_temp,
                                          max_temp, min_temp, avg_temp, max_pos, min_pos, label);
}

// The line, rectangle and circle methods fix the type and pass the rest on, so the checks stay in
// one place. The forms with a leading index insert at that place in the type's list; the others
// append.
int ThpixPacker::insert_line_info(int x1, int y1, int x2, int y2, float dist, float ems, float ref_temp,
                                  float max_temp, float min_temp, float avg_temp, int max_pos, int min_pos,
                                  const QString& label)
{
    return insert_temp_measure_shape_info(TM_SHAPE_LINE, x1, y1, x2, y2, dist, ems, ref_temp, max_temp, min_temp,
                                          avg_temp, max_pos, min_pos, label);
}

int ThpixPacker::insert_line_info(int index, int x1, int y1, int x2, int y2, float dist, float ems, float ref_temp,
                                  float max_temp, float min_temp, float avg_temp, int max_pos, int min_pos,
                                  const QString& label)
{
    return insert_temp_measure_shape_info(index, TM_SHAPE_LINE, x1, y1, x2, y2, dist, ems, ref_temp, max_temp,
                                          min_temp, avg_temp, max_pos, min_pos, label);
}

int ThpixPacker::insert_rectangle_info(int x1, int y1, int x2, int y2, float dist, float ems, float ref_temp,
                                       float max_temp, float min_temp, float avg_temp, int max_pos, int min_pos,
                                       const QString& label)
{
    return insert_temp_measure_shape_info(TM_SHAPE_RECTANGLE, x1, y1, x2, y2, dist, ems, ref_temp, max_temp,
                                          min_temp, avg_temp, max_pos, min_pos, label);
}

int ThpixPacker::insert_rectangle_info(int index, int x1, int y1, int x2, int y2, float dist, float ems,
                                       float ref_temp, float max_temp, float min_temp, float avg_temp, int max_pos,
                                       int min_pos, const QString& label)
{
    return insert_temp_measure_shape_info(index, TM_SHAPE_RECTANGLE, x1, y1, x2, y2, dist, ems, ref_temp, max_temp,
                                          min_temp, avg_temp, max_pos, min_pos, label);
}

// For a circle, x2 and y2 end up in the node fields x2_or_r1 and y2_or_r2 when the record is
// built.
int ThpixPacker::insert_circle_info(int x1, int y1, int x2, int y2, float dist, float ems, float ref_temp,
                                    float max_temp, float min_temp, float avg_temp, int max_pos, int min_pos,
                                    const QString& label)
{
    return insert_temp_measure_shape_info(TM_SHAPE_CIRCLE, x1, y1, x2, y2, dist, ems, ref_temp, max_temp, min_temp,
                                          avg_temp, max_pos, min_pos, label);
}

int ThpixPacker::insert_circle_info(int index, int x1, int y1, int x2, int y2, float dist, float ems,
                                    float ref_temp, float max_temp, float min_temp, float avg_temp, int max_pos,
                                    int min_pos, const QString& label)
{
    return insert_temp_measure_shape_info(index, TM_SHAPE_CIRCLE, x1, y1, x2, y2, dist, ems, ref_temp, max_temp,
                                          min_temp, avg_temp, max_pos, min_pos, label);
}

// Replaces the shapes of all four types. The lists are cleared before items is read, so items must
// not point into the packer's own lists. A null pointer or a count below 1 returns before the
// clearing and keeps the old shapes.
int ThpixPacker::set_temp_measure_shape_list(const PackerShape* items, int count)
{
    if (!items || count <= 0)
        return -1;
    clear_temp_measure_shape_info();
    for (int i = 0; i < count; ++i) {
        const PackerShape& s = items[i];
        // Going through the insert method applies its type and duplicate checks. Shapes of one
        // type keep their order from items, while the types end up in separate lists.
        const int rst = insert_temp_measure_shape_info(s.type, s.x1, s.y1, s.x2, s.y2, s.dist, s.ems, s.ref_temp,
                                                       s.max_temp, s.min_temp, s.avg_temp, s.max_pos, s.min_pos,
                                                       s.label);
        if (rst != 0) {
            // One refused shape, such as a duplicate within items, empties the lists again. The
            // shapes from before the call are not restored.
            clear_temp_measure_shape_info();
            return rst;
        }
    }
    return 0;
}

// Later shapes of the same type move down by one, so removing several by index is best done from
// the highest index.
int ThpixPacker::remove_temp_measure_shape_info(int type, int index)
{
    QList<PackerShape>* list = is_key("temp_measure_shape_type_e", type) ? list_of(type) : nullptr;
    if (!list || index < 0 || index >= list->size())
        return -1;
    list->removeAt(index);
    // Lowered together with the list, so that the count stays equal to the sizes of the four lists
    // added up.
    --settings.shape_count;
    return 0;
}

int ThpixPacker::remove_point_info(int index) { return remove_temp_measure_shape_info(TM_SHAPE_POINT, index); }
int ThpixPacker::remove_line_info(int index) { return remove_temp_measure_shape_info(TM_SHAPE_LINE, index); }
int ThpixPacker::remove_rectangle_info(int index)
{
    return remove_temp_measure_shape_info(TM_SHAPE_RECTANGLE, index);
}
int ThpixPacker::remove_circle_info(int index) { return remove_temp_measure_shape_info(TM_SHAPE_CIRCLE, index); }

// The size must be subtracted before clear() makes it 0: a count of 5 with two points becomes 3
// when the points are cleared. For an empty list the subtraction is 0, which leaves an unset count
// at its marker.
void ThpixPacker::clear_list(QList<PackerShape>& list)
{
    settings.shape_count -= list.size();
    list.clear();
}

// Goes through the four single clears so that the count drops by the size of each list.
void ThpixPacker::clear_temp_measure_shape_info()
{
    clear_point_info();
    clear_line_info();
    clear_rectangle_info();
    clear_circle_info();
}

void ThpixPacker::clear_point_info() { clear_list(settings.points); }
void ThpixPacker::clear_line_info() { clear_list(settings.lines); }
void ThpixPacker::clear_rectangle_info() { clear_list(settings.rectangles); }
void ThpixPacker::clear_circle_info() { clear_list(settings.circles); }

// Answers false for a null shape or an unknown type. A stored point holds the defaults for its
// second coordinates, maximum, minimum and positions, so the shape asked for is compared with
// those.
bool ThpixPacker::contains_temp_measure_shape_info(int type, const PackerShape* shape) const
{
    if (!shape || type < TM_SHAPE_POINT || type > TM_SHAPE_CIRCLE)
        return false;
    // The order must follow the values of the shape types, as the type minus TM_SHAPE_POINT is the
    // index; the range check above keeps it between 0 and 3. A new type needs an entry here as
    // well as in list_of.
    const QList<PackerShape>* lists[] = {&settings.points, &settings.lines, &settings.rectangles,
                                         &settings.circles};
    return lists[type - TM_SHAPE_POINT]->contains(*shape);
}

/*
 * Edits the linked list of measurement shapes that hangs off a picture record. The head pointer
 * and the count in the record change together, and a walk ends at a null node or at the count,
 * whichever comes first. One table turns a request key into the shape's type, label and number of
 * coordinates. Nodes come from calloc and go back through free, so both sides have to change
 * together.
 */
#include "shape_list.h"

#include "camera_log.h"

#include <cstdlib>
#include <cstring>

namespace {

struct shape_kind_t
{
    const char* key;
    const char* delete_key;
    uint8_t type;
    const char* label; // UTF-8
    // Values a request must supply, and also how many leading coordinates same_shape compares.
    int coordinates;
};

const shape_kind_t shape_kinds[] = {
    {"point", "del_point", THPIX_TM_SHAPE_POINT, "\xe7\x82\xb9", 2},     // 点
    {"line", "del_line", THPIX_TM_SHAPE_LINE, "\xe7\xba\xbf", 4},        // 线
    {"rect", "del_rect", THPIX_TM_SHAPE_RECTANGLE, "\xe6\xa1\x86", 4},   // 框
    {"arc", "del_arc", THPIX_TM_SHAPE_CIRCLE, "\xe5\x9c\x86", 3},        // 圆
};

// Looks in one key column at a time: "point" with deleting set finds nothing and gives null.
const shape_kind_t* kind_of(const QString& key, bool deleting)
{
    for (const shape_kind_t& kind : shape_kinds)
        if (key == QLatin1String(deleting ? kind.delete_key : kind.key))
            return &kind;
    return nullptr;
}

int coordinate_count(uint8_t type)
{
    for (const shape_kind_t& kind : shape_kinds)
        if (kind.type == type)
            return kind.coordinates;
    return 0;
}

void coordinates_of(const temp_measure_shape_info_t& node, uint16_t out[4])
{
    out[0] = node.x1;
    out[1] = node.y1;
    out[2] = node.x2_or_r1;
    out[3] = node.y2_or_r2;
}

// Compares just the coordinates that the type uses, three for an arc, so its fourth field has no
// say. Label and measured values do not count either.
bool same_shape(const temp_measure_shape_info_t& a, const temp_measure_shape_info_t& b)
{
    if (a.type != b.type)
        return false;
    uint16_t ca[4], cb[4];
    coordinates_of(a, ca);
    coordinates_of(b, cb);
    return std::memcmp(ca, cb, sizeof(uint16_t) * size_t(coordinate_count(a.type))) == 0;
}

} // namespace

void add_shape(Thpix_AllData_t& record, const QVariantMap& shape)
{
    // Zeroed memory matters: fields not set below start at 0, and the label keeps a final zero
    // byte after strncpy.
    auto* node = static_cast<temp_measure_shape_info_t*>(std::calloc(1, sizeof(temp_measure_shape_info_t)));
    if (!node) {
        camera_log("error", "list node a  has NO MORE SPACE in add_temp_measure_shape_info");
        return;
    }
    // QVariantMap sorts its keys, so of several keys the first in that order is used. firstKey
    // needs a non-empty map.
    const QString key = shape.isEmpty() ? QString() : shape.firstKey();
    const shape_kind_t* kind = kind_of(key, false);
    if (!kind) {
        camera_log("error", "wrong type %s", key.toUtf8().constData());
        std::free(node);
        return;
    }
    const QVariantList values = shape.first().toList();
    if (values.size() < kind->coordinates) {
        camera_log("error", "add_temp_measure_shape_info %s needs %d coordinates, got %d",
                      kind->key, kind->coordinates, int(values.size()));
        std::free(node);
        return;
    }
    uint16_t c[4] = {0, 0, 0, 0};
    for (int i = 0; i < kind->coordinates; ++i)
        c[i] = uint16_t(values[i].toUInt());
    node->type = kind->type;
    std::strncpy(node->label, kind->label, sizeof node->label - 1);
    node->x1 = c[0];
    node->y1 = c[1];
    node->x2_or_r1 = c[2];
    node->y2_or_r2 = c[3];
    node->next = nullptr;

    // One walk looks for an equal shape and finds the tail. The node is linked after it, so a
    // duplicate is freed without touching the list.
    temp_measure_shape_info_t* last = nullptr;
    temp_measure_shape_info_t* cur = record.temp_measure_shape_info;
    for (int i = 0; cur && i < record.temp_measure_num; ++i, cur = cur->next) {
        if (same_shape(*cur, *node)) {
            std::free(node);
            return;
        }
        last = cur;
    }
    if (last)
        last->next = node;
    else
        record.temp_measure_shape_info = node;
    ++record.temp_measure_num;
}

void delete_last_shape(Thpix_AllData_t& record, const QVariantMap& request)
{
    const QString key = request.isEmpty() ? QString() : request.firstKey();
    const shape_kind_t* kind = kind_of(key, true);
    if (!kind) {
        camera_log("error", "wrong type %s", key.toUtf8().constData());
        return;
    }
    temp_measure_shape_info_t* found = nullptr;
    temp_measure_shape_info_t* found_prev = nullptr;
    temp_measure_shape_info_t* prev = nullptr;
    temp_measure_shape_info_t* cur = record.temp_measure_shape_info;
    // There is no early exit, so the last match wins. With point, line, point, "del_point" leaves
    // found at the third node and found_prev at the line.
    for (int i = 0; cur && i < record.temp_measure_num; ++i, prev = cur, cur = cur->next) {
        if (cur->type == kind->type) {
            found = cur;
            found_prev = prev;
        }
    }
    if (!found)
        return;
    // A match without a predecessor is the head, so the record itself must point past it.
    if (found_prev)
        found_prev->next = found->next;
    else
        record.temp_measure_shape_info = found->next;
    std::free(found);
    --record.temp_measure_num;
    if (record.temp_measure_num == 0)
        record.temp_measure_shape_info = nullptr;
}

void release_shapes(Thpix_AllData_t& record)
{
    temp_measure_shape_info_t* cur = record.temp_measure_shape_info;
    for (int i = 0; cur && i < record.temp_measure_num; ++i) {
        // Read before the free, since the node's memory is gone afterwards.
        temp_measure_shape_info_t* next = cur->next;
        std::free(cur);
        cur = next;
    }
    record.temp_measure_shape_info = nullptr;
    record.temp_measure_num = 0;
}

/*
 * Keeps the shapes drawn on the image together with the pixels each one covers. update_shapes
 * takes a message from the interface and passes it to add_shape, delete_shape or store_env. Shapes
 * of a kind behave as a stack: additions go to the end and a deletion takes the last. Lines,
 * rectangles and circles each have a parallel vector of pixel lists that must keep the same length
 * and order. Each shape's position also selects its slot in env_table.
 */
#include "temperature.h"

#include "logger.h"

#include <QDebug>
#include <QDir>

namespace temperature_namespace {

namespace {

// The library logs its errors and warnings.
constexpr int correction_log_level = 2;

struct ShapeKey {
    const char* add;
    const char* del;
    int values; // coordinates an addition needs
};

// Indexed by ItemType_e (without the polygon, which is never stored).
const ShapeKey shape_keys[] = {
    {"point", "del_point", 2},
    {"line", "del_line", 4},
    {"rect", "del_rect", 4},
    {"arc", "del_arc", 3},
};

// A value that cannot be converted becomes 0.
int32_t coordinate(const QVariant& v) { return int32_t(v.toUInt()); }

} // namespace

Temperature::Temperature() : QObject(nullptr)
{
    // Every slot starts with the defaults, so a shape has usable parameters before any "env"
    // message arrives.
    for (EnvParams& slot : env_table)
        slot = default_params;
    thermcorr_log_register(correction_log_level);
    // A failed load is not fatal: the table stays empty, and temp_correct returns -1 until a later
    // load succeeds.
    if (!get_correct_table())
        write_log("error", "OPEN DISTANCE CORRECT FILE FAILED");
    if (!QDir(QStringLiteral("./record")).exists())
        QDir().mkdir(QStringLiteral("./record"));
}

Temperature::~Temperature() = default;

void Temperature::update_shapes(const QVariantMap& message)
{
    if (message.isEmpty())
        return;
    // Only the first key is handled, and QMap sorts its keys: a map with "arc" and "point" would
    // act on "arc" alone.
    const QString key = message.constBegin().key();
    const QVariantList values = message.constBegin().value().toList();
    // Ends at Item_Arc because shape_keys has no entry for the polygon.
    for (int kind = Item_Point; kind <= Item_Arc; ++kind) {
        if (key == QLatin1String(shape_keys[kind].add)) {
            add_shape(kind, values);
            return;
        }
        if (key == QLatin1String(shape_keys[kind].del)) {
            delete_shape(kind);
            return;
        }
    }
    if (key == QLatin1String("poly"))
        qDebug() << "vec_temp length:" << values.size();
    else if (key == QLatin1String("env"))
        store_env(values);
}

void Temperature::add_shape(int kind, const QVariantList& values)
{
    const char* name = shape_keys[kind].add;
    // Surplus values are accepted and ignored; too few would make the indexing below run past the
    // list.
    if (values.size() < shape_keys[kind].values) {
        // The function name in this text is part of the fixed log text.
        write_log("error", "Temperature::update_shapes %s needs %d values, got %d", name,
                  shape_keys[kind].values, int(values.size()));
        return;
    }
    // The limit matches the slots each kind has in env_table; an eleventh shape would fall into
    // the block of the next kind.
    if (shape_count(kind) >= max_shapes_per_kind) {
        // The function name in this text is part of the fixed log text.
        write_log("error", "Temperature::update_shapes %s refused, already %d of its kind", name,
                  max_shapes_per_kind);
        return;
    }
    switch (kind) {
    case Item_Point:
        points.push_back({coordinate(values[0]), coordinate(values[1])});
        break;
    case Item_Line:
        lines.push_back({coordinate(values[0]), coordinate(values[1]), coordinate(values[2]), coordinate(values[3])});
        // Added in the same step as the line, so that index i means the same shape in both
        // vectors. Before a frame size is set the list is empty, and set_image_size fills it
        // later.
        line_pixel_lists.push_back(line_pixels(lines.back(), width, height));
        break;
    case Item_Rect:
        rects.push_back({coordinate(values[0]), coordinate(values[1]), coordinate(values[2]), coordinate(values[3])});
        rect_pixel_lists.push_back(rect_pixels(rects.back(), width, height));
        break;
    default:
        circles.push_back({coordinate(values[0]), coordinate(values[1]), coordinate(values[2])});
        qDebug() << "arcs:" << circles.back().x << circles.back().y << circles.back().r;
        circle_pixel_lists.push_back(circle_pixels(circles.back(), width, height));
        break;
    }
}

void Temperature::delete_shape(int kind)
{
    // Besides ignoring a needless deletion, this guards pop_back, which is undefined on an empty
    // vector.
    if (shape_count(kind) == 0)
        return;
    switch (kind) {
    case Item_Point:
        points.pop_back();
        break;
    case Item_Line:
        lines.pop_back();
        line_pixel_lists.pop_back();
        break;
    case Item_Rect:
        rects.pop_back();
        rect_pixel_lists.pop_back();
        break;
    default:
        circles.pop_back();
        circle_pixel_lists.pop_back();
        break;
    }
    // After the pop, the count equals the index of the removed shape. Deleting the third rectangle
    // leaves 2, so slot 2 * 10 + 2 = 22 is reset and the next rectangle does not inherit its
    // parameters.
    env_table[kind * max_shapes_per_kind + shape_count(kind)] = default_params;
}

int Temperature::shape_count(int kind) const
{
    switch (kind) {
    case Item_Point:
        return int(points.size());
    case Item_Line:
        return int(lines.size());
    case Item_Rect:
        return int(rects.size());
    case Item_Arc:
        return int(circles.size());
    default:
        return 0;
    }
}

void Temperature::set_image_size(uint w, uint h)
{
    // The size is stored in 16 bits, where 65536 would wrap to 0. A refused size leaves the old
    // one and its pixel lists in place.
    if (w > 0xFFFF || h > 0xFFFF) {
        write_log("error", "Temperature::set_image_size %ux%u out of range", w, h);
        return;
    }
    width = uint16_t(w);
    height = uint16_t(h);
    // Must follow both assignments, because the rebuild reads the new width and height.
    rebuild_pixel_lists();
}

// Pixel lists hold only pixels inside the frame, so they follow its size.
void Temperature::rebuild_pixel_lists()
{
    for (size_t i = 0; i < lines.size(); ++i)
        line_pixel_lists[i] = line_pixels(lines[i], width, height);
    for (size_t i = 0; i < rects.size(); ++i)
        rect_pixel_lists[i] = rect_pixels(rects[i], width, height);
    for (size_t i = 0; i < circles.size(); ++i)
        circle_pixel_lists[i] = circle_pixels(circles[i], width, height);
}

void Temperature::clear_shapes()
{
    // Shapes and pixel lists are emptied together, or later additions would no longer line up.
    points.clear();
    lines.clear();
    rects.clear();
    circles.clear();
    line_pixel_lists.clear();
    rect_pixel_lists.clear();
    circle_pixel_lists.clear();
}

} // namespace temperature_namespace

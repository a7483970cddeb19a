/*
 * Reduces a raw 16-bit temperature frame to Celsius rows for the stored points, lines, rectangles
 * and circles, and for the whole frame. measure_all empties the result lists first, then passes
 * each shape's pixels through append_list_entry, which gets the statistics and leaves conversion
 * and correction to append_entry. The finished lists are packed into one nested variant list that
 * is both kept in last_result and returned.
 */
#include "pixel_stats.h"
#include "temperature.h"

#include <QDateTime>

namespace temperature_namespace {

namespace {

// A raw step is 1/16 kelvin: raw 4800 gives 4800 * 0.0625 = 300 K, which is 26.85 degrees Celsius.
float celsius_of_raw(uint16_t raw) { return float(double(float(raw) * 0.0625f) - 273.15); }

QVariantList to_variant(const QList<QList<float>>& results)
{
    QVariantList list;
    list.reserve(results.size());
    for (const QList<float>& entry : results) {
        QVariantList values;
        values.reserve(entry.size());
        for (float v : entry)
            values.append(v);
        // The QVariant wrapper keeps each row nested; appending the bare QVariantList would pick
        // the list overload and splice its elements into the outer list.
        list.append(QVariant(values));
    }
    return list;
}

} // namespace

void Temperature::append_entry(const PixelStats& s, const EnvParams& env, uint32_t now, ResultList& results)
{
    float values[3] = {celsius_of_raw(s.lowest), celsius_of_raw(s.highest), celsius_of_raw(s.average)};
    for (float& v : values) {
        float corrected;
        // When the correction reports an error, the uncorrected Celsius value stays in the row.
        if (temp_correct(&env, v, &corrected) == 0)
            v = corrected;
    }
    results.append({values[0], values[1], values[2], float(s.lowest_at.x), float(s.lowest_at.y),
                    float(s.highest_at.x), float(s.highest_at.y), float(now)});
}

void Temperature::append_list_entry(const PixelList& pixels, const uint16_t* temp, const EnvParams& env,
                                    uint32_t now, ResultList& results)
{
    PixelStats stats;
    // No row is added when list_stats yields nothing, so a row's index need not match its shape's
    // index.
    if (list_stats(pixels, temp, width, &stats))
        append_entry(stats, env, now, results);
}

QVariantList Temperature::measure_all(const uint16_t* temp, size_t count)
{
    clear_results();
    const uint32_t now = uint32_t(QDateTime::currentSecsSinceEpoch());
    // A short buffer is dropped whole: for a 4 x 3 frame a count of 11 gives a null frame, while
    // 12 is used.
    const size_t pixels = size_t(width) * size_t(height);
    // The pixel lists hold only pixels of a width x height frame.
    const uint16_t* frame = count >= pixels ? temp : nullptr;

    // env_table holds one run of max_shapes_per_kind slots per kind, and i selects the slot within
    // the run. A point outside the frame is skipped without shifting the slots of later points.
    for (size_t i = 0; i < points.size(); ++i) {
        const PixelPos& p = points[i];
        if (p.x >= 0 && p.x < width && p.y >= 0 && p.y < height)
            append_list_entry({p}, frame, env_table[Item_Point * max_shapes_per_kind + i], now, point_results);
    }
    for (size_t i = 0; i < line_pixel_lists.size(); ++i)
        append_list_entry(line_pixel_lists[i], frame, env_table[Item_Line * max_shapes_per_kind + i], now,
                          line_results);
    for (size_t i = 0; i < rect_pixel_lists.size(); ++i)
        append_list_entry(rect_pixel_lists[i], frame, env_table[Item_Rect * max_shapes_per_kind + i], now,
                          rect_results);
    for (size_t i = 0; i < circle_pixel_lists.size(); ++i)
        append_list_entry(circle_pixel_lists[i], frame, env_table[Item_Arc * max_shapes_per_kind + i], now,
                          circle_results);
    PixelStats whole;
    if (frame_stats(frame, width, height, &whole))
        append_entry(whole, default_params, now, frame_results);

    // This pass adds nothing to poly_results; its empty list holds index 4, so the frame stays at
    // 5 and the time at 6.
    last_result = {QVariant(to_variant(point_results)), QVariant(to_variant(line_results)),
                   QVariant(to_variant(rect_results)),  QVariant(to_variant(circle_results)),
                   QVariant(to_variant(poly_results)),  QVariant(to_variant(frame_results)),
                   QVariant(now)};
    return last_result;
}

void Temperature::clear_results()
{
    last_result.clear();
    point_results.clear();
    line_results.clear();
    rect_results.clear();
    circle_results.clear();
    poly_results.clear();
    frame_results.clear();
}

} // namespace temperature_namespace

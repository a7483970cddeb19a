#include "color_bar.h"

#include "frame_size.h"
#include "logger.h"

#include <algorithm>
#include <cstring>

namespace {

// The search looks at blocks of this many pixels: the per-block minimum and
// maximum are computed without branches, the candidate index only when a
// block improves on the candidate.
constexpr int kBlock = 32;

int first_index_of(const uint16_t* t, int n, uint16_t value)
{
    return int(std::find(t, t + n, value) - t);
}

} // namespace

void ColorBar::init(int new_width, int new_height)
{
    width = new_width;
    height = new_height;
    count = frame_pixel_count(new_width, new_height);
}

void ColorBar::set_span(double low_celsius, double high_celsius)
{
    temp_span = make_temp_span(low_celsius, high_celsius);
}

bool ColorBar::scene_above_span(const uint16_t temp[]) const
{
    const uint16_t high = temp_span.high;
    return temp_span.low <= high && count > 0
        && std::all_of(temp, temp + count, [high](uint16_t t) { return t > high; });
}

ColorBar::search_e ColorBar::search(const uint16_t temp[], int temp_count, const uint8_t grey[])
{
    if (!temp || !grey) {
        // The function name in this text is part of the fixed log text.
        write_log("warn", "the point parameter cannot be nullptr!" ZQ_LOG_WHERE_FMT,
                  ZQ_LOG_WHERE("ColorBar::search_image_limit"));
        return search_not_found;
    }
    if (temp_count < count) {
        // The function name in this text is part of the fixed log text.
        write_log("warn", "the temp data is shorter than the image: %d < %d!" ZQ_LOG_WHERE_FMT,
                  temp_count, count, ZQ_LOG_WHERE("ColorBar::search_image_limit"));
        return search_short_data;
    }

    // Low side: the coldest pixel at or above low (earliest on ties); an
    // exact match ends it. High side: the hottest at or below high.
    const int low = temp_span.low;
    const int high = temp_span.high;
    uint16_t low_value = 65535, high_value = 0;
    int low_index = -1, high_index = -1;
    bool low_done = false, high_done = false;

    int i = 0;
    for (; i + kBlock <= count && !(low_done && high_done); i += kBlock) {
        const uint16_t* t = temp + i;
        if (!low_done) {
            int m = 65535;
            for (int j = 0; j < kBlock; ++j) {
                const int v = t[j] >= low ? t[j] : 65535;
                m = v < m ? v : m;
            }
            if (m < low_value) {
                low_value = uint16_t(m);
                low_index = i + first_index_of(t, kBlock, low_value);
            }
            low_done = m == low;
        }
        if (!high_done) {
            int m = 0;
            for (int j = 0; j < kBlock; ++j) {
                const int v = t[j] <= high ? t[j] : 0;
                m = v > m ? v : m;
            }
            if (m > high_value) {
                high_value = uint16_t(m);
                high_index = i + first_index_of(t, kBlock, high_value);
            }
            high_done = m == high;
        }
    }
    for (; i < count && !(low_done && high_done); ++i) {
        const uint16_t t = temp[i];
        if (!low_done && t >= low) {
            if (t < low_value) {
                low_value = t;
                low_index = i;
            }
            low_done = t == low;
        }
        if (!high_done && t <= high) {
            if (t > high_value) {
                high_value = t;
                high_index = i;
            }
            high_done = t == high;
        }
    }

    if (!(low_value < high_value)) {
        // The function name in this text is part of the fixed log text.
        write_log("warn", "the range of color bar is out of the range of temp data!" ZQ_LOG_WHERE_FMT,
                  ZQ_LOG_WHERE("ColorBar::search_image_limit"));
        return scene_above_span(temp) ? search_scene_above : search_not_found;
    }
    const uint8_t a = grey[low_index];
    const uint8_t b = grey[high_index];
    image_span.minimum = std::min(a, b);
    image_span.maximum = std::max(a, b);
    return search_found;
}

bool ColorBar::search_image_limit(const uint16_t temp[], int temp_count, const uint8_t grey[])
{
    return search(temp, temp_count, grey) == search_found;
}

bool ColorBar::stretch_frame(const uint8_t grey[], uint8_t out[])
{
    if (!grey || !out) {
        write_log("warn", "the point parameter cannot be nullptr!" ZQ_LOG_WHERE_FMT,
                  ZQ_LOG_WHERE("ColorBar::stretch_frame"));
        return false;
    }
    const size_t n = size_t(count);
    if (image_span.minimum > image_span.maximum) {
        write_log("warn", "image_span min is largger than image_span max!" ZQ_LOG_WHERE_FMT,
                  ZQ_LOG_WHERE("ColorBar::stretch_frame"));
        if (n)
            std::memmove(out, grey, n);
        return false;
    }
    // Equal limits: the maximum is raised by one (computed in int, so that
    // 255 stays representable: both limits at 255 map everything to 0).
    const int lo = image_span.minimum;
    const int hi = image_span.maximum == lo ? lo + 1 : image_span.maximum;
    uint8_t lut[256];
    for (int v = 0; v < 256; ++v)
        lut[v] = uint8_t(v > hi ? 255 : v < lo ? 0 : (v - lo) * 255 / (hi - lo));
    for (size_t k = 0; k < n; ++k)
        out[k] = lut[grey[k]];
    return true;
}

bool ColorBar::image_colorbar(const uint16_t temp[], int temp_count, const uint8_t grey[], uint8_t out[])
{
    if (!temp || !grey || (!enabled && !out)) {
        write_log("warn", "the point parameter cannot be nullptr!" ZQ_LOG_WHERE_FMT,
                  ZQ_LOG_WHERE("ColorBar::image_colorbar"));
        return false;
    }
    const size_t n = size_t(count);
    if (!enabled) {
        if (n)
            std::memmove(out, grey, n);
        return true;
    }

    const search_e found = search(temp, temp_count, grey);
    if (found != search_found) {
        if (out && n) {
            if (found == search_short_data)
                std::memmove(out, grey, n);
            else
                std::memset(out, found == search_scene_above ? 255 : 0, n);
        }
        write_log("warn", "search image limit failed!" ZQ_LOG_WHERE_FMT,
                  ZQ_LOG_WHERE("ColorBar::image_colorbar"));
        return false;
    }
    if (!stretch_frame(grey, out)) {
        write_log("warn", "stretch frame failed!" ZQ_LOG_WHERE_FMT, ZQ_LOG_WHERE("ColorBar::image_colorbar"));
        return false;
    }
    return true;
}

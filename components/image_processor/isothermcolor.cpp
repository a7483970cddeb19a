/*
 * Copies the coloured frame to the output, then overwrites the pixels outside the temperature span
 * with their grey value. init() sets the pixel count that governs both steps, so it must run
 * before isotherm_color; until then the count is 0 and no pixel is touched. While disabled, the
 * call ends after the copy.
 */
#include "isothermcolor.h"

#include "frame_size.h"
#include "logger.h"

#include <cstring>

void IsothermColor::init(int new_width, int new_height)
{
    width = new_width;
    height = new_height;
    count = frame_pixel_count(new_width, new_height);
}

void IsothermColor::set_span(double low_celsius, double high_celsius)
{
    temp_span = make_temp_span(low_celsius, high_celsius);
}

bool IsothermColor::isotherm_color(const uint16_t temp[], int temp_count, const uint8_t grey[],
                                   const uint8_t rgb_in[], uint8_t rgb_out[]) const
{
    if (!temp || !grey || !rgb_in || !rgb_out) {
        write_log("warn", "the point parameter cannot be nullptr!" ZQ_LOG_WHERE_FMT,
                  ZQ_LOG_WHERE("IsothermColor::isotherm_color"));
        return false;
    }
    const size_t n = size_t(count);
    // memmove also copes with partly overlapping buffers. The copy precedes the length check, so a
    // refusal for short temperature data still leaves the coloured frame in rgb_out.
    if (rgb_out != rgb_in && n)
        std::memmove(rgb_out, rgb_in, n * 3);
    if (!enabled)
        return true;
    if (temp_count < count) {
        write_log("warn", "the temp data is shorter than the image: %d < %d!" ZQ_LOG_WHERE_FMT,
                  temp_count, count, ZQ_LOG_WHERE("IsothermColor::isotherm_color"));
        return false;
    }

    const uint16_t low = temp_span.low;
    const uint16_t high = temp_span.high;
    for (size_t i = 0; i < n; ++i) {
        const uint16_t t = temp[i];
        // Both ends belong to the span: a value equal to low or high keeps its colour.
        if (t < low || t > high) {
            uint8_t* p = rgb_out + 3 * i;
            p[0] = p[1] = p[2] = grey[i];
        }
    }
    return true;
}

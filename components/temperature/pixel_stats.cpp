/*
 * Finds lowest, highest and average raw values in one pass, either over a pixel list or over a
 * whole frame without building a list.
 */
#include "pixel_stats.h"

#include <cstddef>

namespace temperature_namespace {

bool list_stats(const PixelList& pixels, const uint16_t* temp, int width, PixelStats* stats)
{
    if (pixels.empty() || !temp)
        return false;
    const size_t w = size_t(width);
    PixelPos low_at = pixels.front(), high_at = pixels.front();
    uint16_t low = temp[size_t(low_at.x) + w * size_t(low_at.y)];
    uint16_t high = low;
    // 64 bits wide, because 16-bit values overflow a 32-bit sum after some 65,000 bright pixels.
    uint64_t sum = 0;
    for (const PixelPos& p : pixels) {
        const uint16_t v = temp[size_t(p.x) + w * size_t(p.y)];
        sum += v;
        // Strict comparisons keep the first pixel met on a tie.
        if (v < low) {
            low = v;
            low_at = p;
        } else if (v > high) {
            high = v;
            high_at = p;
        }
    }
    *stats = {low, high, uint16_t(sum / pixels.size()), low_at, high_at};
    return true;
}

bool frame_stats(const uint16_t* temp, int width, int height, PixelStats* stats)
{
    if (!temp || width <= 0 || height <= 0)
        return false;
    // Scanned row by row; a tie goes to the smaller column, then the smaller
    // row, which is the pixel a column-by-column scan meets first.
    uint16_t low = temp[0], high = temp[0];
    PixelPos low_at{0, 0}, high_at{0, 0};
    uint64_t sum = 0;
    for (int y = 0; y < height; ++y) {
        const uint16_t* row = temp + size_t(y) * size_t(width);
        uint64_t row_sum = 0;
        for (int x = 0; x < width; ++x) {
            const uint16_t v = row[x];
            row_sum += v;
            // With equal values at (5, 0) and (2, 3), the second wins for its smaller column.
            // Within one column the upper row stays, because x is then not smaller.
            if (v < low || (v == low && x < low_at.x)) {
                low = v;
                low_at = {x, y};
            }
            if (v > high || (v == high && x < high_at.x)) {
                high = v;
                high_at = {x, y};
            }
        }
        sum += row_sum;
    }
    // Cannot be zero, as the size was checked above.
    const uint64_t count = uint64_t(width) * uint64_t(height);
    *stats = {low, high, uint16_t(sum / count), low_at, high_at};
    return true;
}

} // namespace temperature_namespace

/*
 * Turns lines, rectangles and circles into lists of pixel positions inside a frame. Each function
 * first limits its loop ranges to the frame, so a huge or distant shape costs no more than the
 * frame allows. Coordinates are widened to 64 bits before they are subtracted or added, which
 * keeps extreme 32-bit input from overflowing.
 */
#include "shape_pixels.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace temperature_namespace {

namespace {

// Clips [lo, hi) to [0, limit).
void clip_span(int64_t* lo, int64_t* hi, int limit)
{
    *lo = std::max<int64_t>(*lo, 0);
    *hi = std::min<int64_t>(*hi, limit);
}

bool inside(int64_t v, int limit) { return v >= 0 && v < limit; }

} // namespace

PixelList line_pixels(const ShapeCorners& l, int width, int height)
{
    PixelList pixels;
    // A vertical line takes the slope 100, which selects stepping along y.
    const float k = l.x2 == l.x1 ? 100.0f : float(int64_t(l.y2) - l.y1) / float(int64_t(l.x2) - l.x1);
    float b;
    int64_t lo, hi;
    // Flat lines step along x, so each column gives at most one pixel. From (0, 0) to (4, 2), k is
    // 0.5 and columns 0 to 3 get the rows 0, 0, 1, 1.
    if (std::fabs(k) <= 1.0f) {
        b = float(l.y1) - float(l.x1) * k;
        lo = std::min(l.x1, l.x2);
        hi = std::max(l.x1, l.x2);
        clip_span(&lo, &hi, width);
        for (int64_t x = lo; x < hi; ++x) {
            const float y = std::trunc(float(x) * k + b);
            if (y >= 0.0f && y < float(height))
                pixels.push_back({int32_t(x), int32_t(y)});
        }
    } else if (l.y2 == l.y1) {
        // Reached only when both ends are equal: x1 == x2 gave the slope 100, and there is no y
        // distance to divide by.
        b = 0.0f;
        lo = hi = l.x1;
        if (inside(l.x1, width) && inside(l.y1, height))
            pixels.push_back({l.x1, l.y1});
    } else {
        // Steep lines use the inverse slope h, x per row; y1 and y2 differ here, so the division
        // is defined.
        const float h = float(int64_t(l.x2) - l.x1) / float(int64_t(l.y2) - l.y1);
        b = float(l.x1) - float(l.y1) * h;
        lo = std::min(l.y1, l.y2);
        hi = std::max(l.y1, l.y2);
        clip_span(&lo, &hi, height);
        for (int64_t y = lo; y < hi; ++y) {
            const float x = std::trunc(float(y) * h + b);
            if (x >= 0.0f && x < float(width))
                pixels.push_back({int32_t(x), int32_t(y)});
        }
    }
    qDebug() << "K:" << k << "b:" << b << "span:" << lo << hi << "from" << l.x1 << l.y1 << "to" << l.x2 << l.y2
             << "pixels:" << pixels.size();
    return pixels;
}

PixelList rect_pixels(const ShapeCorners& r, int width, int height)
{
    int64_t x_lo = std::min(r.x1, r.x2), x_hi = std::max(r.x1, r.x2);
    int64_t y_lo = std::min(r.y1, r.y2), y_hi = std::max(r.y1, r.y2);
    clip_span(&x_lo, &x_hi, width);
    clip_span(&y_lo, &y_hi, height);
    PixelList pixels;
    // Clipping can leave the end before the start when the rectangle lies outside the frame.
    // Returning here keeps a negative product out of the size_t cast below.
    if (x_hi <= x_lo || y_hi <= y_lo)
        return pixels;
    pixels.reserve(size_t((x_hi - x_lo) * (y_hi - y_lo)));
    for (int64_t x = x_lo; x < x_hi; ++x)
        for (int64_t y = y_lo; y < y_hi; ++y)
            pixels.push_back({int32_t(x), int32_t(y)});
    return pixels;
}

PixelList circle_pixels(const CircleShape& c, int width, int height)
{
    PixelList pixels;
    const int64_t r = c.r;
    // Rows strictly between 0 and height only.
    const int64_t dy_lo = std::max<int64_t>(-r, 1 - int64_t(c.y));
    const int64_t dy_hi = std::min<int64_t>(r, int64_t(height) - 1 - c.y);
    for (int64_t dy = dy_lo; dy <= dy_hi; ++dy) {
        // Half the width of this row: r = 5 and dy = 3 give 4, so dx runs from -4 to 4. The root
        // is never taken of a negative number, because dy stays within -r and r.
        const int64_t w = int64_t(std::sqrt(double(r * r - dy * dy)));
        const int64_t dx_lo = std::max<int64_t>(-w, 1 - int64_t(c.x));
        const int64_t dx_hi = std::min<int64_t>(w, int64_t(width) - 1 - c.x);
        for (int64_t dx = dx_lo; dx <= dx_hi; ++dx)
            pixels.push_back({int32_t(c.x + dx), int32_t(c.y + dy)});
    }
    return pixels;
}

} // namespace temperature_namespace

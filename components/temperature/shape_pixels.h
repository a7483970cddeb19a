#pragma once

#include <cstdint>
#include <vector>

namespace temperature_namespace {

struct PixelPos {
    int32_t x;
    int32_t y;
    bool operator==(const PixelPos& o) const { return x == o.x && y == o.y; }
};
using PixelList = std::vector<PixelPos>;

// A line from (x1, y1) to (x2, y2), or a rectangle with these two corners.
struct ShapeCorners {
    int32_t x1, y1, x2, y2;
};

struct CircleShape {
    int32_t x, y, r;
};

// The sensor pixels a shape covers in a frame of width x height, in the
// order the statistics visit them; pixels outside the frame are left out.

// Steps along the longer axis, end point excluded; a line whose two ends are
// equal is that one pixel.
PixelList line_pixels(const ShapeCorners& line, int width, int height);

// Column by column; the far column and the far row are excluded.
PixelList rect_pixels(const ShapeCorners& rect, int width, int height);

// Row by row from the top; column 0 and row 0 are never included.
PixelList circle_pixels(const CircleShape& circle, int width, int height);

} // namespace temperature_namespace

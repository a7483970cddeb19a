/*
 * Scales points between two frame sizes with one factor per axis, recomputed by both setters, so
 * these may be called in either order.
 */
#include "coord_mapper.h"

#include <cmath>

void CoordMapper::set_source(QSize size)
{
    source_width = size.width();
    source_height = size.height();
    update_ratios();
}

void CoordMapper::set_target(QSize size)
{
    target_width = size.width();
    target_height = size.height();
    update_ratios();
}

void CoordMapper::update_ratios()
{
    if (source_width == 0 || source_height == 0) {
        ratio_x = ratio_y = 1.0;
        return;
    }
    // Source width 640 and target width 1280 give 2.0; a target of 0 gives 0.0, which map_to_frame
    // refuses before dividing.
    ratio_x = double(float(target_width) / float(source_width));
    ratio_y = double(float(target_height) / float(source_height));
}

bool CoordMapper::map_to_target(QPoint p, int out[2]) const
{
    if (!out || p.x() < 0 || p.y() < 0 || p.x() > source_width - 1 || p.y() > source_height - 1)
        return false;
    out[0] = int(std::lround(p.x() * ratio_x));
    out[1] = int(std::lround(p.y() * ratio_y));
    return true;
}

bool CoordMapper::map_to_frame(QPoint p, int out[2]) const
{
    if (!out || ratio_x == 0.0 || ratio_y == 0.0 || p.x() < 0 || p.y() < 0
        || p.x() > target_width - 1 || p.y() > target_height - 1)
        return false;
    const long x = std::lround(p.x() / ratio_x);
    const long y = std::lround(p.y() / ratio_y);
    // Rounding can step past the edge: with ratio 2.0, target x 1279 gives 639.5, rounded to 640,
    // outside a source of width 640.
    if (x < 0 || y < 0 || x > source_width - 1 || y > source_height - 1)
        return false;
    out[0] = int(x);
    out[1] = int(y);
    return true;
}

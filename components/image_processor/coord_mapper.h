#pragma once

#include <QPoint>
#include <QSize>

#include <cstdint>

// Scale between the stream's frame size (source) and a second size (target).
struct CoordMapper
{
    int32_t source_width = 0;
    int32_t source_height = 0;
    int32_t target_width = 0;
    int32_t target_height = 0;
    double ratio_x = 1.0;
    double ratio_y = 1.0;

    void set_source(QSize size);
    void set_target(QSize size);
    // Source point to target point; false for a point outside the source.
    bool map_to_target(QPoint p, int out[2]) const;
    // Target point to source point; false for a point outside the target or
    // a result outside the source.
    bool map_to_frame(QPoint p, int out[2]) const;

private:
    void update_ratios();
};

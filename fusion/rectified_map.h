#pragma once

#include "map.h"

#include <cstdint>
#include <vector>

// Values of the last rectification, kept for the life of the process.
struct RectifyState
{
    double focal_baseline = 0.0;
    int current_disparity = 0;
    int min_disparity = 0;
    int max_disparity = 200;
    int margin = 200;
    bool horizontal_baseline = false;
};
RectifyState& rectify_state();

// Output grid -> source image, able to shift along the baseline by a
// disparity. The raw table covers the output grid plus a margin on every
// side; the extended map is the raw table through an affine transform,
// grown by the margin along the baseline; the entries are a window of it.
class RectifiedMap : public Map
{
public:
    using Map::Map;

    // Clamps the disparity to the rectified range, moves the window and
    // returns the object distance of the clamped disparity.
    double set_disparity(int disparity);
    // Copies the window that starts at window_offset + shift along the
    // baseline (without an extended map: recomputes the mask), then rebuilds
    // the fixed-point form.
    void set_shift(int shift);
    // Rebuilds the extended map from the raw table through the affine
    // transform (a00 a01 a02 a10 a11 a12), then re-applies the disparity.
    void build_extended(const float affine[6]);

    int ext_rows = 0;
    int ext_cols = 0;
    std::vector<float> ext_xy;
    std::vector<std::uint8_t> ext_valid;
    int raw_rows = 0;
    int raw_cols = 0;
    int raw_margin = 0;
    std::vector<float> raw_xy;
    int window_offset = 0;
};

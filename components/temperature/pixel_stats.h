#pragma once

#include "shape_pixels.h"

#include <cstdint>

namespace temperature_namespace {

// Lowest, highest and average raw value of a set of pixels, with the
// positions of the lowest and the highest; ties keep the pixel met first.
struct PixelStats {
    uint16_t lowest;
    uint16_t highest;
    uint16_t average; // truncated
    PixelPos lowest_at;
    PixelPos highest_at;
};

// Over `pixels` in list order, in a frame `width` pixels wide that holds
// every pixel of the list. False for an empty list or a null frame.
bool list_stats(const PixelList& pixels, const uint16_t* temp, int width, PixelStats* stats);

// Over the whole width x height frame, with the result of list_stats over
// its pixels column by column. False for an empty or null frame.
bool frame_stats(const uint16_t* temp, int width, int height, PixelStats* stats);

} // namespace temperature_namespace

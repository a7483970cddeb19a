#pragma once

#include "array3d.h"

#include <cstdint>

// Colours the visible image's lightness by how far each infrared pixel lies
// from the scene's most frequent grey level: warmer pixels yellow to red,
// colder ones cyan to blue.
class HueColoring
{
public:
    struct HueSat
    {
        int hue;
        int saturation;
    };

    void process(const Image<3>& visible, const Image<1>& infrared, const Temperature& temperature,
                 std::uint32_t* out);

    std::uint8_t range_enabled = 0;
    std::uint16_t range_low = 0;
    std::uint16_t range_high = 0xFFFF;
    std::int32_t reference = -1; // negative until the first pass
    std::uint8_t smoothing = 0;  // weight / 256 of the previous reference
    double threshold = 0.9;
    HueSat warm{60, 255};
    HueSat cold{180, 255};
    HueSat hottest{0, 255};
    HueSat coldest{240, 255};
};

// Integer hue (degrees), saturation and lightness (0...255) to red, green, blue.
void hsl_to_rgb(int hue, int saturation, int lightness, std::uint8_t rgb[3]);

#pragma once

#include "array3d.h"
#include "palette_cache.h"

#include <cstdint>
#include <string>

constexpr std::uint32_t kBlack = 0xFF000000u;

// Packed output pixel: red in the low byte, 0xFF in the high byte.
inline std::uint32_t pack_pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return kBlack | static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(g) << 8 | r;
}

// Integer luminance of a red, green, blue pixel.
inline int luminance(const std::uint8_t* rgb)
{
    return (77 * rgb[0] + 150 * rgb[1] + 29 * rgb[2]) >> 8;
}

// Writes the luminance of every visible pixel into grey (resized to match).
void visible_luminance(const Image<3>& visible, Image<1>* grey);

// Inclusive raw-temperature range outside which infrared pixels show grey.
struct TempRange
{
    std::uint8_t enabled = 0;
    std::uint16_t low = 0;
    std::uint16_t high = 0xFFFF;

    bool coloured(std::uint16_t t) const { return !enabled || (low <= t && t <= high); }
};

// Colour of an infrared pixel: palette entry g, or grey (g, g, g) when its
// temperature lies outside an enabled range.
inline const std::uint8_t* infrared_colour(const PaletteRgb& palette, const TempRange& range,
                                           std::uint8_t g, std::uint16_t t, std::uint8_t grey[3])
{
    if (range.coloured(t))
        return palette.data() + 3 * g;
    grey[0] = grey[1] = grey[2] = g;
    return grey;
}

// True when the three inputs share one pixel grid.
bool same_grid(const Image<3>& visible, const Image<1>& infrared, const Temperature& temperature);

// Combines the resampled visible image, infrared image and temperature block
// into one packed pixel per output pixel.
class Fusion
{
public:
    virtual ~Fusion() = default;
    virtual void process(const Image<3>& visible, const Image<1>& infrared,
                         const Temperature& temperature, std::uint32_t* out) = 0;
    virtual std::string palette() const = 0;
    virtual void set_palette(const std::string& name) = 0;
    // which 0: mean weight, 1: detail gain; ignored unless a mode takes it.
    virtual void set_param(int which, int value);

    TempRange range() const { return {range_enabled, range_low, range_high}; }

    std::uint8_t range_enabled = 0;
    std::uint16_t range_low = 0;
    std::uint16_t range_high = 0xFFFF;
};

// Base of the modes that pseudo-colour the infrared image.
class PseudoColorFusion : public Fusion
{
public:
    std::string palette() const override { return palette_name; }
    void set_palette(const std::string& name) override { select_palette(name); }

    // Selects a cached palette, or expands and caches it; a malformed or
    // unregistered name keeps the current palette.
    void select_palette(const std::string& name);

    std::string palette_name = "YP0100";

protected:
    PseudoColorFusion() { default_palette(); }
    void default_palette();
};

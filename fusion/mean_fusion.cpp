/*
 * Blends the luminance of the visible image with the palette colour of the infrared one, pixel by
 * pixel. Where just one image is valid it is shown alone, and where neither is the pixel is black.
 * Images that do not share a grid leave out untouched.
 */
#include "fusion_modes.h"

#include <algorithm>

void MeanFusion::set_param(int which, int value)
{
    if (which == 0)
        weight = std::clamp(value, 0, 256);
}

void MeanFusion::process(const Image<3>& visible, const Image<1>& infrared,
                         const Temperature& temperature, std::uint32_t* out)
{
    if (!same_grid(visible, infrared, temperature))
        return;
    const PaletteRgb palette = palette_cache_copy(palette_name);
    const TempRange r = range();
    const int w = weight;
    const int n = infrared.rows * infrared.cols;
    for (int i = 0; i < n; ++i) {
        const bool vis = visible.is_valid(i);
        const bool ir = infrared.is_valid(i);
        const int y = luminance(visible.data + 3 * i);
        std::uint8_t grey[3];
        const std::uint8_t* c = infrared_colour(palette, r, infrared.data[i], temperature.data[i], grey);
        if (vis && ir) {
            const auto blend = [&](int ch) {
                // The weights add up to 256, so the shift divides by their sum: y = 200, c = 100,
                // w = 128 gives 150.
                return static_cast<std::uint8_t>((y * w + c[ch] * (256 - w)) >> 8);
            };
            out[i] = pack_pixel(blend(0), blend(1), blend(2));
        } else if (vis) {
            out[i] = pack_pixel(y, y, y);
        } else if (ir) {
            out[i] = pack_pixel(c[0], c[1], c[2]);
        } else {
            out[i] = kBlack;
        }
    }
}

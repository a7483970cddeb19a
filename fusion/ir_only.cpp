/*
 * Colours infrared pixels from one palette copy and one range taken at the start, so the whole
 * pass uses the same settings. The visible image is not read, so its grid is not checked;
 * mismatched temperatures leave out untouched.
 */
#include "fusion_modes.h"

void IROnly::process(const Image<3>&, const Image<1>& infrared, const Temperature& temperature,
                     std::uint32_t* out)
{
    if (temperature.rows != infrared.rows || temperature.cols != infrared.cols)
        return;
    const PaletteRgb palette = palette_cache_copy(palette_name);
    const TempRange r = range();
    const int n = infrared.rows * infrared.cols;
    for (int i = 0; i < n; ++i) {
        if (!infrared.is_valid(i)) {
            out[i] = kBlack;
            continue;
        }
        std::uint8_t grey[3];
        const std::uint8_t* c = infrared_colour(palette, r, infrared.data[i], temperature.data[i], grey);
        out[i] = pack_pixel(c[0], c[1], c[2]);
    }
}

/*
 * Sends a 256-byte ramp through apply_palette, so triple g becomes the colour of grey g.
 */
#include "palette_source.h"

#include "palette.h"

bool expand_palette(const std::string& name, std::uint8_t rgb[768])
{
    std::uint8_t ramp[256];
    for (int g = 0; g < 256; ++g)
        ramp[g] = static_cast<std::uint8_t>(g);
    build_palette_map();
    return apply_palette(name, 256, ramp, rgb) == 0;
}

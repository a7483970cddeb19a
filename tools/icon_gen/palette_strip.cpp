/*
 * Turns a named palette into a picture by running a grey ramp through the palette lookup once and
 * repeating the resulting row down the image.
 */
#include "palette_strip.h"

#include "palette.h"

#include <cstring>

const std::vector<palette_strip_t>& palette_strip_table()
{
    static const std::vector<palette_strip_t> table = {
        {"WhiteHot", "YP0100"}, {"BlackHot", "YP0200"}, {"Ironbow", "YP0300"}, {"RedHot", "YP0400"},
        {"Rainbow", "YP0500"},  {"Jungle", "YP0600"},   {"Aurora", "YP0700"},  {"City", "YP0800"},
        {"Night", "YP0900"},    {"Sepia", "YP1000"},    {"Lava", "YP1100"},
    };
    return table;
}

QImage render_palette_strip(const palette_strip_t& strip)
{
    build_palette_map();
    uint8_t grey[256];
    for (int g = 0; g < 256; ++g)
        grey[g] = uint8_t(g);
    QImage image(256, 20, QImage::Format_RGB888);
    // The lookup writes its 256 RGB triples straight into row 0; a nonzero result becomes the null
    // image.
    if (apply_palette(strip.palette, 256, grey, image.scanLine(0)) != 0)
        return QImage();
    // Starts at 1 because row 0 is the source.
    for (int y = 1; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), image.constScanLine(0), 256 * 3);
    return image;
}

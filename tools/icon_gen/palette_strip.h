#pragma once

#include <QImage>
#include <vector>

// A palette image of the interface: its name (file "palette/<name>.png")
// and the built-in palette table it shows.
struct palette_strip_t {
    const char* name;
    const char* palette;
};

// The palettes the interface offers, in menu order.
const std::vector<palette_strip_t>& palette_strip_table();

// The strip of one palette: 256 x 20 pixels, column x coloured as grey
// value x; a null image when the palette is unknown.
QImage render_palette_strip(const palette_strip_t& strip);

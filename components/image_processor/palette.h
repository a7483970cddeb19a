#pragma once

#include <cstdint>
#include <map>
#include <string>

// 256 colours (red, green, blue) indexed by the grey value.
struct PaletteTable
{
    uint8_t rgb[256][3];
};
static_assert(sizeof(PaletteTable) == 768, "a palette table is 768 bytes");

// Palette name ("YP" and four digits) to its built-in table.
using PaletteMap = std::map<std::string, const PaletteTable*, std::less<>>;

// The process-wide palette map: empty until build_palette_map() fills it,
// read-only afterwards.
const PaletteMap& palette_map();

// Registers the 33 built-in tables under their names. Later calls store the
// same tables again and change nothing.
void build_palette_map();

// Colours `count` grey bytes into `count` tightly packed RGB888 pixels.
// Returns 0 when coloured, -1 when the name is not six characters starting
// with "YP", -2 when no table of that name is registered, -3 when a buffer
// is null while count > 0. Only a result of 0 writes to rgb; count <= 0
// writes nothing.
int apply_palette(std::string name, int count, const uint8_t* grey, uint8_t* rgb);

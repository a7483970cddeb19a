#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One known entry of a palette: grey index and colour 0xRRGGBB.
struct palette_knot_t
{
    int index;
    uint32_t rgb;
};

// What a palette is generated from: its known entries (ascending index,
// including 0 and 255) and, for the palettes that are grey at the cold end,
// the last index of the grey ramp.
struct palette_source_t
{
    const char* name;
    std::vector<palette_knot_t> knots;
    int grey_until = -1;
};

using generated_palette_t = std::array<std::array<uint8_t, 3>, 256>;

// The 33 built-in palettes, ascending by name.
const std::vector<palette_source_t>& palette_sources();

// Fills every entry of a palette. Between two knots each channel runs
// linearly, rounded to nearest with halves away from zero. With grey_until
// set, the grey ramp is extended from its last two knots up to that index,
// which becomes a knot of its own; the colours start after it.
generated_palette_t generate_palette(const palette_source_t& source);

// The text of palette_tables.inc: one initialiser per palette.
std::string palette_tables_text();

#pragma once

#include "palette.h"

struct BuiltinPalette
{
    char name[7];
    PaletteTable table;
};

// The built-in palettes, ascending by name (generated data).
extern const BuiltinPalette builtin_palettes[];
extern const int builtin_palette_count;

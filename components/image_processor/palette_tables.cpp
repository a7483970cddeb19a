/*
 * Compiles the generated palette data into one array and counts it.
 */
#include "palette_tables.h"

const BuiltinPalette builtin_palettes[] = {
#include "palette_tables.inc"
};

const int builtin_palette_count = int(sizeof builtin_palettes / sizeof builtin_palettes[0]);

/*
 * Looks up a colour table by name and writes one RGB triple per grey byte. build_palette_map() has
 * to run first, since with an empty map each well-formed name gives -2.
 */
#include "palette.h"

#include "palette_tables.h"

#include <cstring>

namespace {

// The function-local static is constructed on first use, so it exists even for callers running
// during static initialisation.
PaletteMap& map_storage()
{
    static PaletteMap map;
    return map;
}

} // namespace

const PaletteMap& palette_map()
{
    return map_storage();
}

void build_palette_map()
{
    PaletteMap& map = map_storage();
    for (int i = 0; i < builtin_palette_count; ++i)
        map[builtin_palettes[i].name] = &builtin_palettes[i].table;
}

int apply_palette(std::string name, int count, const uint8_t* grey, uint8_t* rgb)
{
    if (name.size() != 6 || name[0] != 'Y' || name[1] != 'P')
        return -1;
    const PaletteMap& map = palette_map();
    const auto found = map.find(name);
    if (found == map.end())
        return -2;
    // The name is checked before this, so a bad name is reported even for an empty frame.
    if (count <= 0)
        return 0;
    if (!grey || !rgb)
        return -3;

    // Each pixel is stored as one 4-byte word whose fourth byte the next
    // pixel overwrites; the last pixel is written with three bytes.
    const PaletteTable& table = *found->second;
    uint32_t packed[256];
    for (int g = 0; g < 256; ++g) {
        const uint8_t bytes[4] = {table.rgb[g][0], table.rgb[g][1], table.rgb[g][2], 0};
        std::memcpy(&packed[g], bytes, 4);
    }
    // For two pixels rgb has 6 bytes: pixel 0 writes bytes 0 to 3 and pixel 1 bytes 3 to 5, where
    // a fourth byte would pass the end.
    const int last = count - 1;
    for (int i = 0; i < last; ++i)
        std::memcpy(rgb + 3 * size_t(i), &packed[grey[i]], 4);
    std::memcpy(rgb + 3 * size_t(last), table.rgb[grey[last]], 3);
    return 0;
}

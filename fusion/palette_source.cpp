#include "palette_source.h"

// The palette table is not part of this build yet: no name expands, so only
// palettes registered with fusion_register_palette are available.
bool expand_palette(const std::string&, std::uint8_t[768])
{
    return false;
}

#pragma once

#include <array>
#include <cstdint>
#include <string>

// 256 entries of red, green, blue.
using PaletteRgb = std::array<std::uint8_t, 768>;

// Process-wide cache of expanded palettes, keyed by palette name. It only
// grows; the GUI thread is its only user.
void palette_cache_store(const std::string& name, const std::uint8_t* rgb);
bool palette_cache_contains(const std::string& name);
// A copy of the named palette; all black when the name is not cached.
PaletteRgb palette_cache_copy(const std::string& name);

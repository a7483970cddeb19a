/*
 * Holds the palettes in one function-local static map, created on first use and reached by the
 * functions below.
 */
#include "palette_cache.h"

#include <algorithm>
#include <map>

namespace {

std::map<std::string, PaletteRgb>& cache()
{
    static std::map<std::string, PaletteRgb> palettes;
    return palettes;
}

} // namespace

void palette_cache_store(const std::string& name, const std::uint8_t* rgb)
{
    PaletteRgb& entry = cache()[name];
    std::copy_n(rgb, entry.size(), entry.begin());
}

bool palette_cache_contains(const std::string& name)
{
    return cache().count(name) != 0;
}

PaletteRgb palette_cache_copy(const std::string& name)
{
    // Uses find because operator[] would insert a black entry and make palette_cache_contains
    // return true.
    const auto it = cache().find(name);
    return it != cache().end() ? it->second : PaletteRgb{};
}

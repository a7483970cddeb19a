#pragma once

#include <cstdint>
#include <string>

// Expands a named palette of the palette table into 768 bytes by colouring
// the grey ramp 0...255; false for a malformed or unregistered name.
bool expand_palette(const std::string& name, std::uint8_t rgb[768]);

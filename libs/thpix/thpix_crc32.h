#pragma once

#include <cstddef>
#include <cstdint>

namespace thpix {

// CRC-32 (IEEE 802.3, reflected, as used by zip and PNG).
uint32_t crc32(const uint8_t* data, size_t len);

} // namespace thpix

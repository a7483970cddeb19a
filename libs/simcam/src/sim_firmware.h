#pragma once
// Firmware images the simulated camera accepts.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace simcam {

// CRC-32 as in IEEE 802.3 (reflected, polynomial 0xEDB88320).
uint32_t crc32(const uint8_t* data, size_t size);

// A header in front of the payload makes an image basic_update_fw accepts.
std::vector<uint8_t> firmware_image(const uint8_t* payload, uint32_t size, uint8_t minor, uint8_t major);

} // namespace simcam

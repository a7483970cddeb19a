/*
 * Computes the CRC-32 of a byte range with zlib, starting from zero.
 */
#include "thpix_crc32.h"

#include <zlib.h>

namespace thpix {

uint32_t crc32(const uint8_t* data, size_t len)
{
    return uint32_t(::crc32_z(0L, data, len));
}

} // namespace thpix

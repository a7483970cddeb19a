#pragma once

#include "thpix_status.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace thpix {

// One marker segment of a JPEG header: FF <marker> <length BE16> <payload>.
struct JpegSegment
{
    size_t pos = 0;         // offset of the FF byte
    uint8_t marker = 0;
    size_t payload = 0;     // offset of the first byte after the length field
    size_t payload_len = 0; // length field minus its own two bytes

    size_t end() const { return payload + payload_len; }
};

// The segments between SOI and the first SOS, and where the first SOS starts.
struct JpegLayout
{
    std::vector<JpegSegment> header;
    size_t scan_pos = 0;
};

// Walks a JPEG file: SOI, header segments, the first scan, and on through the
// entropy-coded data to EOI. Every length is checked against len; a file that
// ends before EOI is truncated.
Verdict scan_jpeg(const uint8_t* data, size_t len, JpegLayout* layout);

inline bool is_app_marker(uint8_t marker) { return marker >= 0xE0 && marker <= 0xEF; }

inline uint16_t read_be16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

} // namespace thpix

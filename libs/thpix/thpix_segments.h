#pragma once

#include "thpix_jpeg.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace thpix {

// A radiometric segment, an APPn segment whose payload is
//   "THPIX\0" | generation u8 | item u8 | item length u32 | chunk offset u32 |
//   item CRC-32 u32 | chunk bytes
// (little-endian). Items longer than one segment are split into chunks that
// follow each other in file order.
constexpr uint8_t kTag[6] = {'T', 'H', 'P', 'I', 'X', 0};
constexpr size_t kSegmentHeader = 20;
constexpr size_t kChunkMax = 0xFFFF - 2 - kSegmentHeader;
// No item (block, table, shape list) may be longer than this.
constexpr uint64_t kItemMax = uint64_t(64) << 20;

// Item ids: the record's sections carry their APPn number, the blocks and
// tables of a section follow in its upper nibble.
enum ItemId : uint8_t {
    ITEM_APP2 = 0x02,
    ITEM_IR = 0x21,
    ITEM_TEMP = 0x22,
    ITEM_VL = 0x23,
    ITEM_APP4 = 0x04,
    ITEM_DIST_TABLE = 0x41,
    ITEM_NUC_TABLE = 0x42,
    ITEM_APP5 = 0x05,
    ITEM_SHAPES = 0x51,
    ITEM_APP6 = 0x06,
    ITEM_APP7 = 0x07,
    ITEM_APP8 = 0x08,
    ITEM_APP9 = 0x09,
};

bool is_known_item(uint8_t item);
// The APPn marker that carries an item.
uint8_t marker_of_item(uint8_t item);

struct ThpixSegment
{
    size_t pos = 0;      // offset of the FF byte of the segment
    uint8_t marker = 0;
    uint8_t generation = 0;
    uint8_t item = 0;
    uint32_t item_len = 0;
    uint32_t chunk_off = 0;
    uint32_t crc = 0;
    size_t chunk = 0;    // offset of the chunk bytes in the file
    size_t chunk_len = 0;
};

bool is_thpix_segment(const uint8_t* data, const JpegSegment& seg);

// The radiometric segments of the header, in file order. A segment that is
// tagged but too short for its header is inconsistent.
Verdict collect_segments(const uint8_t* data, const JpegLayout& layout, std::vector<ThpixSegment>* out);

inline uint32_t read_le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void write_le32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

} // namespace thpix

/*
 * Recognises radiometric segments among a JPEG's header segments, unpacks their headers, and maps
 * item ids to the APPn markers that carry them.
 */
#include "thpix_segments.h"

#include <cstring>

namespace thpix {

bool is_known_item(uint8_t item)
{
    switch (item) {
    case ITEM_APP2: case ITEM_IR: case ITEM_TEMP: case ITEM_VL:
    case ITEM_APP4: case ITEM_DIST_TABLE: case ITEM_NUC_TABLE:
    case ITEM_APP5: case ITEM_SHAPES:
    case ITEM_APP6: case ITEM_APP7: case ITEM_APP8: case ITEM_APP9:
        return true;
    default:
        return false;
    }
}

uint8_t marker_of_item(uint8_t item)
{
    // Ids below 0x10 are section numbers and the others keep theirs in the upper nibble, so 0x05
    // gives E5 and 0x42 gives E4.
    const uint8_t section = item < 0x10 ? item : uint8_t(item >> 4);
    return uint8_t(0xE0 | section);
}

bool is_thpix_segment(const uint8_t* data, const JpegSegment& seg)
{
    // The length test must come first, or a short payload would let the compare read beyond it.
    return is_app_marker(seg.marker) && seg.payload_len >= sizeof kTag
        && std::memcmp(data + seg.payload, kTag, sizeof kTag) == 0;
}

Verdict collect_segments(const uint8_t* data, const JpegLayout& layout, std::vector<ThpixSegment>* out)
{
    out->clear();
    for (const JpegSegment& seg : layout.header) {
        if (!is_thpix_segment(data, seg))
            continue;
        if (seg.payload_len < kSegmentHeader)
            return fail(THPIX_ERR_INCONSISTENT, "radiometric segment shorter than its header");
        const uint8_t* p = data + seg.payload + sizeof kTag;
        ThpixSegment s;
        s.pos = seg.pos;
        s.marker = seg.marker;
        // Fields are taken as found: generation, item id and checksum are not tested here.
        s.generation = p[0];
        s.item = p[1];
        s.item_len = read_le32(p + 2);
        s.chunk_off = read_le32(p + 6);
        s.crc = read_le32(p + 10);
        s.chunk = seg.payload + kSegmentHeader;
        s.chunk_len = seg.payload_len - kSegmentHeader;
        out->push_back(s);
    }
    return success();
}

} // namespace thpix

/*
 * Walks the marker structure of a JPEG without decoding the picture. scan_jpeg() steps from
 * segment to segment with read_marker() up to the first SOS, noting the header segments, then
 * find_eoi() runs through the scan data to make sure that the end marker is there. Both move on by
 * JpegSegment::end(), which read_marker() has already held against the file length.
 */
#include "thpix_jpeg.h"

namespace thpix {

namespace {

constexpr uint8_t kSOI = 0xD8;
constexpr uint8_t kEOI = 0xD9;
constexpr uint8_t kSOS = 0xDA;
constexpr uint8_t kTEM = 0x01;

// TEM and the restart markers D0 to D7 stand alone, with no length field behind them.
bool is_standalone(uint8_t marker) { return marker == kTEM || (marker >= 0xD0 && marker <= 0xD7); }

// Reads the marker at pos (skipping fill bytes) and, for a segment marker,
// its length. On success pos is left on the FF byte of the marker.
Verdict read_marker(const uint8_t* data, size_t len, size_t& pos, JpegSegment* seg)
{
    if (pos >= len)
        return fail(THPIX_ERR_TRUNCATED, "file ends before the next marker");
    if (data[pos] != 0xFF)
        return fail(THPIX_ERR_NOT_JPEG, "a header segment is not followed by a marker");
    while (pos + 1 < len && data[pos + 1] == 0xFF)
        ++pos;
    if (pos + 1 >= len)
        return fail(THPIX_ERR_TRUNCATED, "file ends inside a marker");
    seg->pos = pos;
    seg->marker = data[pos + 1];
    seg->payload = pos + 2;
    seg->payload_len = 0;
    if (seg->marker == 0x00 || seg->marker == kSOI)
        return fail(THPIX_ERR_NOT_JPEG, "invalid marker in the header");
    if (is_standalone(seg->marker) || seg->marker == kEOI)
        return success();
    if (pos + 4 > len)
        return fail(THPIX_ERR_TRUNCATED, "file ends inside a segment length");
    const uint16_t field = read_be16(data + pos + 2);
    if (field < 2)
        return fail(THPIX_ERR_NOT_JPEG, "segment length below 2");
    // The length counts its own two bytes, so it is measured from pos + 2. With pos 2 and a length
    // of 16, the payload is 14 bytes at offset 6 and the next marker is due at 20.
    if (field > len - (pos + 2))
        return fail(THPIX_ERR_TRUNCATED, "segment runs past the end of the file");
    seg->payload = pos + 4;
    seg->payload_len = size_t(field) - 2;
    return success();
}

// From the end of the first SOS header on: entropy-coded data, restart
// markers, further tables and scans, up to EOI.
Verdict find_eoi(const uint8_t* data, size_t len, size_t pos)
{
    while (pos < len) {
        if (data[pos] != 0xFF) {
            ++pos;
            continue;
        }
        if (pos + 1 >= len)
            break;
        const uint8_t m = data[pos + 1];
        if (m == 0xFF) {
            ++pos;
            continue;
        }
        // FF 00 is a data byte FF with its stuffing, and restart markers sit between stretches of
        // coded data, so neither ends the scan.
        if (m == 0x00 || is_standalone(m)) {
            pos += 2;
            continue;
        }
        if (m == kEOI)
            return success();
        JpegSegment seg;
        // Other segments are jumped as a whole, so an FF D9 inside a table's payload is not taken
        // for the end.
        const Verdict v = read_marker(data, len, pos, &seg);
        if (!v.ok())
            return v;
        pos = seg.end();
    }
    return fail(THPIX_ERR_TRUNCATED, "no end-of-image marker");
}

} // namespace

Verdict scan_jpeg(const uint8_t* data, size_t len, JpegLayout* layout)
{
    layout->header.clear();
    layout->scan_pos = 0;
    if (!data || len < 2 || data[0] != 0xFF || data[1] != kSOI)
        return fail(THPIX_ERR_NOT_JPEG, "no start-of-image marker");
    size_t pos = 2;
    for (;;) {
        JpegSegment seg;
        const Verdict v = read_marker(data, len, pos, &seg);
        if (!v.ok())
            return v;
        if (seg.marker == kEOI)
            return fail(THPIX_ERR_NOT_JPEG, "end of image before any scan");
        if (seg.marker == kSOS) {
            layout->scan_pos = seg.pos;
            return find_eoi(data, len, seg.end());
        }
        if (!is_standalone(seg.marker))
            layout->header.push_back(seg);
        pos = seg.end();
    }
}

} // namespace thpix

/*
 * Turns the radiometric segments of a JPEG back into a record. The segments are collected first,
 * then their chunks are joined per item and checked by CRC, then the fixed sections are copied and
 * the variable items are handed over as separate heap blocks. The sections must come first,
 * because their length fields decide which blocks have to exist. Everything is built in a
 * temporary record, which is copied to the caller's only when complete and released on failure.
 */
#include "thpix_decode.h"

#include "thpix_crc32.h"
#include "thpix_jpeg.h"
#include "thpix_record.h"
#include "thpix_segments.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace thpix {

namespace {

// Uses free because these blocks come from malloc and may pass to the record, whose release also
// calls free.
struct FreeDeleter
{
    void operator()(uint8_t* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<uint8_t, FreeDeleter>;

// One item being put together from its chunks.
struct Assembly
{
    bool started = false;
    uint32_t len = 0;
    uint32_t crc = 0;
    // Bytes copied so far, which is also the offset the next chunk must carry.
    uint32_t got = 0;
    Buffer bytes;
};
using Assemblies = std::array<Assembly, 256>;

// Success guarantees at least one segment, which lets the callers use front().
Verdict radiometric_segments(const uint8_t* data, size_t len, std::vector<ThpixSegment>* segments)
{
    JpegLayout layout;
    Verdict v = scan_jpeg(data, len, &layout);
    if (!v.ok())
        return v;
    v = collect_segments(data, layout, segments);
    if (!v.ok())
        return v;
    if (segments->empty())
        return fail(THPIX_ERR_NO_DATA, "a JPEG without radiometric data");
    return success();
}

// Appends one chunk to its item; chunks must arrive in order and without gaps. A 100-byte item in
// chunks of 60 and 40 needs offsets 0 and 60; got goes to 60, then 100, and the CRC is checked.
Verdict add_chunk(const uint8_t* data, const ThpixSegment& s, Assemblies& items, uint64_t& declared, size_t file_len)
{
    if (!is_known_item(s.item))
        return fail(THPIX_ERR_INCONSISTENT, "unknown item");
    if (s.marker != marker_of_item(s.item))
        return fail(THPIX_ERR_INCONSISTENT, "item in the wrong APPn segment");
    Assembly& a = items[s.item];
    if (!a.started) {
        if (s.chunk_off != 0)
            return fail(THPIX_ERR_INCONSISTENT, "item does not begin with its first chunk");
        if (s.item_len == 0 || s.item_len > kItemMax)
            return fail(THPIX_ERR_INCONSISTENT, "item length out of range");
        declared += s.item_len;
        // Limits the sum of all declared item lengths to the file size before memory is requested,
        // so a short file cannot ask for huge blocks.
        if (declared > file_len)
            return fail(THPIX_ERR_INCONSISTENT, "items longer than the file");
        a.bytes.reset(static_cast<uint8_t*>(std::malloc(s.item_len)));
        if (!a.bytes)
            return fail(THPIX_ERR_NO_MEMORY, "no memory for an item");
        a.started = true;
        a.len = s.item_len;
        // Length and CRC describe the whole item and are repeated in each chunk; later chunks must
        // match these.
        a.crc = s.crc;
    } else if (s.item_len != a.len || s.crc != a.crc) {
        return fail(THPIX_ERR_INCONSISTENT, "chunks of one item disagree");
    }
    // A repeated or skipped chunk fails here, as its offset differs from the bytes already held.
    if (s.chunk_off != a.got)
        return fail(THPIX_ERR_INCONSISTENT, "chunk out of order");
    // got never exceeds len, so the subtraction cannot wrap. Once the item is full the remainder
    // is 0 and any further chunk is refused.
    if (s.chunk_len == 0 || s.chunk_len > a.len - a.got)
        return fail(THPIX_ERR_INCONSISTENT, "chunk runs past its item");
    std::memcpy(a.bytes.get() + a.got, data + s.chunk, s.chunk_len);
    a.got += uint32_t(s.chunk_len);
    if (a.got == a.len && crc32(a.bytes.get(), a.len) != a.crc)
        return fail(THPIX_ERR_CHECKSUM, "item checksum mismatch");
    return success();
}

// Hands an item's bytes to the record when the record's length field says
// it is there, and checks that the two agree.
Verdict take_item(Assembly& a, uint64_t expected, uint8_t** target)
{
    // An absent item with length 0 is valid and leaves *target untouched, so callers pass in a
    // null pointer.
    if (expected == 0)
        return a.started ? fail(THPIX_ERR_INCONSISTENT, "item present but its length field is 0") : success();
    if (!a.started || a.len != expected)
        return fail(THPIX_ERR_INCONSISTENT, "item length differs from its length field");
    *target = a.bytes.release();
    return success();
}

// Splits the packed node array into separately allocated nodes, because release_record frees them
// one at a time. Three shapes need an item of 3 * 136 = 408 bytes.
Verdict build_shape_list(Assembly& a, Thpix_AllData_t* r)
{
    const uint64_t n = r->temp_measure_num;
    const size_t node_size = sizeof(temp_measure_shape_info_t);
    uint8_t* bytes = nullptr;
    Verdict v = take_item(a, n * node_size, &bytes);
    // Success without bytes means there are no shapes, and the list stays null.
    if (!v.ok() || !bytes)
        return v;
    Buffer owned(bytes);
    temp_measure_shape_info_t* tail = nullptr;
    for (uint64_t i = 0; i < n; ++i) {
        auto* node = static_cast<temp_measure_shape_info_t*>(std::malloc(node_size));
        if (!node)
            return fail(THPIX_ERR_NO_MEMORY, "no memory for a shape node");
        std::memcpy(node, bytes + i * node_size, node_size);
        // The stored link has no meaning in this process. Clearing it at once keeps the list
        // terminated if a later allocation fails and release_record walks it.
        node->next = nullptr;
        if (tail)
            tail->next = node;
        else
            r->temp_measure_shape_info = node;
        tail = node;
    }
    return success();
}

// Pointer fields are cleared before the first item is taken, because decode releases the record on
// failure and would otherwise free addresses read from the file.
Verdict fill_record(Assemblies& items, Thpix_AllData_t* r)
{
    // All sections are checked before any is copied.
    for (const Section& s : kSections) {
        const Assembly& a = items[s.item];
        if (!a.started || a.len != s.size)
            return fail(THPIX_ERR_INCONSISTENT, "section missing or of the wrong length");
    }
    auto* bytes = reinterpret_cast<uint8_t*>(r);
    for (const Section& s : kSections)
        std::memcpy(bytes + s.offset, items[s.item].bytes.get(), s.size);
    // The pointer bytes stored in the sections mean nothing here.
    clear_pointer_fields(r);

    uint8_t* block = nullptr;
    Verdict v = take_item(items[ITEM_IR], r->ir_data_size, &block);
    if (!v.ok())
        return v;
    r->ir_data = block;
    block = nullptr;
    v = take_item(items[ITEM_TEMP], r->temp_data_size, &block);
    if (!v.ok())
        return v;
    r->temp_data = block;
    block = nullptr;
    v = take_item(items[ITEM_VL], r->vl_data_size, &block);
    if (!v.ok())
        return v;
    r->vl_data = block;

    block = nullptr;
    // The length counts 16-bit entries and is widened before doubling; in 32 bits, 0x80000000
    // entries would wrap to 0 and look like an absent table.
    v = take_item(items[ITEM_DIST_TABLE], uint64_t(r->dist_table_length) * 2, &block);
    if (!v.ok())
        return v;
    r->dist_table = reinterpret_cast<uint16_t*>(block);
    block = nullptr;
    v = take_item(items[ITEM_NUC_TABLE], uint64_t(r->nuc_t_table_length) * 2, &block);
    if (!v.ok())
        return v;
    r->nuc_t_table = reinterpret_cast<uint16_t*>(block);

    v = build_shape_list(items[ITEM_SHAPES], r);
    if (!v.ok())
        return v;
    return check_record(*r);
}

} // namespace

// Reports the first segment's generation without comparing the others; check_framing does that.
Verdict read_generation(const uint8_t* data, size_t len, int* generation)
{
    std::vector<ThpixSegment> segments;
    const Verdict v = radiometric_segments(data, len, &segments);
    if (v.ok())
        *generation = segments.front().generation;
    return v;
}

// Accepts any generation as long as all segments share it; items are neither joined nor checked by
// CRC here.
Verdict check_framing(const uint8_t* data, size_t len)
{
    std::vector<ThpixSegment> segments;
    const Verdict v = radiometric_segments(data, len, &segments);
    if (!v.ok())
        return v;
    for (const ThpixSegment& s : segments) {
        if (s.generation != segments.front().generation)
            return fail(THPIX_ERR_INCONSISTENT, "segments of different generations");
    }
    return success();
}

Verdict decode(const uint8_t* data, size_t len, Thpix_AllData_t* record)
{
    std::vector<ThpixSegment> segments;
    Verdict v = radiometric_segments(data, len, &segments);
    if (!v.ok())
        return v;
    for (const ThpixSegment& s : segments) {
        if (s.generation != THPIX_GENERATION)
            return fail(THPIX_ERR_GENERATION, "radiometric data of another generation");
    }
    // One slot per item number. Blocks not handed to the record are freed with this array on every
    // return.
    auto items = std::make_unique<Assemblies>();
    uint64_t declared = 0;
    for (const ThpixSegment& s : segments) {
        v = add_chunk(data, s, *items, declared, len);
        if (!v.ok())
            return v;
    }
    // Catches items whose last chunks never came, and whose CRC was therefore never checked.
    for (const Assembly& a : *items) {
        if (a.started && a.got != a.len)
            return fail(THPIX_ERR_TRUNCATED, "item incomplete");
    }
    // Zeroed so that release_record finds null pointers even when fill_record fails before setting
    // any.
    Thpix_AllData_t filled;
    std::memset(&filled, 0, sizeof filled);
    v = fill_record(*items, &filled);
    if (!v.ok()) {
        release_record(&filled);
        return v;
    }
    // Ownership of the blocks moves with this plain copy. Pointers already in the caller's record
    // are overwritten, not freed, so a filled record must be released before it is reused.
    std::memcpy(record, &filled, sizeof filled);
    return success();
}

// Walks the shape list to its null link and ignores temp_measure_num, so appended nodes are freed
// too.
void release_record(Thpix_AllData_t* r)
{
    std::free(r->ir_data);
    std::free(r->temp_data);
    std::free(r->vl_data);
    std::free(r->dist_table);
    std::free(r->nuc_t_table);
    temp_measure_shape_info_t* node = r->temp_measure_shape_info;
    while (node) {
        temp_measure_shape_info_t* next = node->next;
        std::free(node);
        node = next;
    }
    // With pointers null and counts 0, a second release does nothing. The remaining fields keep
    // their values.
    clear_pointer_fields(r);
    r->ir_data_size = 0;
    r->temp_data_size = 0;
    r->vl_data_size = 0;
    r->dist_table_length = 0;
    r->nuc_t_table_length = 0;
    r->temp_measure_num = 0;
}

} // namespace thpix

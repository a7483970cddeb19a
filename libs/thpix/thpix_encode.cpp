/*
 * Builds a radiometric JPEG by sending two kinds of Output through one routine, emit():
 * encoded_size() passes one that counts, encode() one that writes, so both follow the same path.
 * emit() checks the record and scans the JPEG before it puts out a byte, then lists the items and
 * cuts them into chunked segments. The items borrow their bytes from the record and from
 * temporaries inside emit(), so they must be written before it returns.
 */
#include "thpix_encode.h"

#include "thpix_crc32.h"
#include "thpix_jpeg.h"
#include "thpix_record.h"
#include "thpix_segments.h"

#include <cstring>
#include <vector>

namespace thpix {

namespace {

struct ItemBytes
{
    uint8_t item;
    const uint8_t* data;
    size_t len;
};

// Counts the output bytes, or writes them when given a buffer.
class Output
{
public:
    Output(uint8_t* out, uint64_t cap) : out(out), cap(cap) {}
    bool writing() const { return out != nullptr; }
    uint64_t size() const { return n; }
    bool overflowed() const { return overflow; }

    // A null buffer only advances n. With a buffer, n never exceeds cap, so cap - n cannot wrap; a
    // piece that does not fit is dropped whole and sets a flag that stays set, which emit() turns
    // into an error at the end.
    void put(const void* p, size_t k)
    {
        if (out) {
            if (k > cap - n) {
                overflow = true;
                return;
            }
            std::memcpy(out + n, p, k);
        }
        n += k;
    }

private:
    uint8_t* out;
    uint64_t cap;
    uint64_t n = 0;
    bool overflow = false;
};

void put_item(Output& o, const ItemBytes& item, size_t chunk_max)
{
    // The checksum covers the whole item and is repeated in each of its segments. The counting
    // pass skips it because the header has the same size whatever the value.
    const uint32_t crc = o.writing() ? crc32(item.data, item.len) : 0;
    // With chunk_max 65513, an item of 70000 bytes becomes segments of 65513 and 4487 bytes at
    // offsets 0 and 65513. The first has a length field of 2 + 20 + 65513 = 65535, the most that
    // 16 bits hold.
    for (size_t off = 0; off < item.len; off += chunk_max) {
        const size_t chunk = item.len - off < chunk_max ? item.len - off : chunk_max;
        const size_t field = 2 + kSegmentHeader + chunk;
        uint8_t head[4 + kSegmentHeader];
        head[0] = 0xFF;
        head[1] = marker_of_item(item.item);
        head[2] = uint8_t(field >> 8);
        head[3] = uint8_t(field);
        std::memcpy(head + 4, kTag, sizeof kTag);
        head[10] = THPIX_GENERATION;
        head[11] = item.item;
        write_le32(head + 12, uint32_t(item.len));
        write_le32(head + 16, uint32_t(off));
        write_le32(head + 20, crc);
        o.put(head, sizeof head);
        o.put(item.data + off, chunk);
    }
}

// The nodes of the shape list as stored: temp_measure_num nodes of 136
// bytes each, their next pointers zeroed.
std::vector<uint8_t> stored_shapes(const Thpix_AllData_t& record)
{
    // Needs a record that passed check_record(), since the walk follows next without testing for
    // null.
    const size_t n = record.temp_measure_num;
    std::vector<uint8_t> bytes(n * sizeof(temp_measure_shape_info_t));
    const temp_measure_shape_info_t* node = record.temp_measure_shape_info;
    for (size_t i = 0; i < n; ++i, node = node->next) {
        temp_measure_shape_info_t copy;
        std::memcpy(&copy, node, sizeof copy);
        // Addresses mean nothing in a file. Only the copy is changed, so the caller's list stays
        // linked.
        copy.next = nullptr;
        std::memcpy(bytes.data() + i * sizeof copy, &copy, sizeof copy);
    }
    return bytes;
}

Verdict emit(const Thpix_AllData_t& record, const uint8_t* jpeg, size_t len, size_t chunk_max, Output& o)
{
    if (chunk_max == 0 || chunk_max > kChunkMax)
        return fail(THPIX_ERR_ARGUMENT, "chunk size out of range");
    Verdict v = check_record(record);
    if (!v.ok())
        return v;
    JpegLayout layout;
    v = scan_jpeg(jpeg, len, &layout);
    if (!v.ok())
        return v;

    // The sections are cut from a copy, so nulling the pointers leaves the caller's record intact.
    Thpix_AllData_t stored;
    std::memcpy(&stored, &record, sizeof stored);
    clear_pointer_fields(&stored);
    const auto* sbytes = reinterpret_cast<const uint8_t*>(&stored);
    const std::vector<uint8_t> shapes = stored_shapes(record);

    std::vector<ItemBytes> items;
    auto add_section = [&](int index) {
        items.push_back({kSections[index].item, sbytes + kSections[index].offset, kSections[index].size});
    };
    add_section(0);
    for (int i = 0; i < kBlockCount; ++i) {
        const BlockView b = block_view(record, i);
        if (b.size)
            items.push_back({b.item, b.data, size_t(b.size)});
    }
    add_section(1);
    if (record.dist_table_length)
        items.push_back({ITEM_DIST_TABLE, reinterpret_cast<const uint8_t*>(record.dist_table),
                         size_t(record.dist_table_length) * 2});
    if (record.nuc_t_table_length)
        items.push_back({ITEM_NUC_TABLE, reinterpret_cast<const uint8_t*>(record.nuc_t_table),
                         size_t(record.nuc_t_table_length) * 2});
    add_section(2);
    if (!shapes.empty())
        items.push_back({ITEM_SHAPES, shapes.data(), shapes.size()});
    for (size_t i = 3; i < kSectionCount; ++i)
        add_section(int(i));

    static const uint8_t soi[2] = {0xFF, 0xD8};
    o.put(soi, sizeof soi);
    size_t next = 0;
    // JFIF wants its APP0 right behind SOI, so a leading one goes ahead of the items, and next = 1
    // keeps the later loop from copying it again.
    if (!layout.header.empty() && layout.header[0].marker == 0xE0 && !is_thpix_segment(jpeg, layout.header[0])) {
        const JpegSegment& app0 = layout.header[0];
        o.put(jpeg + app0.pos, app0.end() - app0.pos);
        next = 1;
    }
    for (const ItemBytes& item : items)
        put_item(o, item, chunk_max);
    for (size_t i = next; i < layout.header.size(); ++i) {
        const JpegSegment& seg = layout.header[i];
        if (!is_thpix_segment(jpeg, seg))
            o.put(jpeg + seg.pos, seg.end() - seg.pos);
    }
    o.put(jpeg + layout.scan_pos, len - layout.scan_pos);
    if (o.overflowed())
        return fail(THPIX_ERR_ARGUMENT, "output buffer too small");
    return success();
}

} // namespace

Verdict encoded_size(const Thpix_AllData_t& record, const uint8_t* jpeg, size_t len, size_t chunk_max,
                     uint64_t* size)
{
    Output counter(nullptr, 0);
    const Verdict v = emit(record, jpeg, len, chunk_max, counter);
    if (v.ok())
        *size = counter.size();
    return v;
}

Verdict encode(const Thpix_AllData_t& record, const uint8_t* jpeg, size_t len, size_t chunk_max, uint8_t* out,
               uint64_t out_size)
{
    // Output takes a null buffer as a request to count, so without this test the call could
    // succeed and write nothing.
    if (!out)
        return fail(THPIX_ERR_ARGUMENT, "no output buffer");
    Output writer(out, out_size);
    return emit(record, jpeg, len, chunk_max, writer);
}

} // namespace thpix

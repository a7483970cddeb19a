/*
 * Holds the layout of the stored record and the rules it must meet. The section table gives the
 * byte ranges that are saved, and block_view() gives the three data blocks one common shape.
 * check_record() combines that view with the picture type, pixel size and text helpers to accept
 * or refuse a record, and stops at the first broken rule.
 */
#include "thpix_record.h"

#include "thpix_segments.h"

#include <cstring>

namespace thpix {

// Each offset is the sum of the sizes before it, for example 104 + 252 = 356. emit() picks rows by
// position, so their order decides where blocks and tables land in the picture.
const Section kSections[kSectionCount] = {
    {ITEM_APP2, 0, 104},
    {ITEM_APP4, 104, 252},
    {ITEM_APP5, 356, 50},
    {ITEM_APP6, 406, 256},
    {ITEM_APP7, 662, 32},
    {ITEM_APP8, 694, 32},
    {ITEM_APP9, 726, 768},
};
static_assert(104 + 252 + 50 + 256 + 32 + 32 + 768 == sizeof(Thpix_AllData_t), "sections cover the record");

BlockView block_view(const Thpix_AllData_t& r, int index)
{
    switch (index) {
    case 0:
        return {ITEM_IR, r.ir_data_size, r.ir_data_format, r.ir_width, r.ir_height, r.ir_data};
    case 1:
        return {ITEM_TEMP, r.temp_data_size, r.temp_data_format, r.temp_width, r.temp_height, r.temp_data};
    default:
        return {ITEM_VL, r.vl_data_size, r.vl_data_format, r.vl_width, r.vl_height, r.vl_data};
    }
}

uint8_t picture_type_of(const Thpix_AllData_t& r)
{
    const bool ir = r.ir_data_size != 0;
    const bool temp = r.temp_data_size != 0;
    const bool vl = r.vl_data_size != 0;
    // Wider combinations are tested first, since the test for a single block would also match a
    // record that has two.
    if (ir && temp && vl)
        return THPIX_PICTURE_IR_AND_TEMP_AND_VL;
    if (temp && vl)
        return THPIX_PICTURE_TEMP_AND_VL;
    if (ir && vl)
        return THPIX_PICTURE_IR_AND_VL;
    if (ir && temp)
        return THPIX_PICTURE_IR_AND_TEMP;
    if (vl)
        return THPIX_PICTURE_ONLY_VL;
    if (temp)
        return THPIX_PICTURE_ONLY_TEMP;
    if (ir)
        return THPIX_PICTURE_ONLY_IR;
    return THPIX_PICTURE_NONE_OF_ALL;
}

unsigned bytes_per_pixel(uint16_t format)
{
    switch (format) {
    case THPIX_FORMAT_Y8:
        return 1;
    case THPIX_FORMAT_YUYV: case THPIX_FORMAT_UYVY: case THPIX_FORMAT_Y10:
    case THPIX_FORMAT_Y12: case THPIX_FORMAT_Y14: case THPIX_FORMAT_Y16:
        return 2;
    case THPIX_FORMAT_RGB:
        return 3;
    case THPIX_FORMAT_RGBA:
        return 4;
    // A format not listed yields 0, which makes the size required by check_record() 0 and so
    // switches its length test off.
    default:
        return 0;
    }
}

namespace {

bool text_ends_inside(const char* field, size_t n) { return std::memchr(field, 0, n) != nullptr; }

bool camera_texts_end_inside(const camera_info_t& c)
{
    return text_ends_inside(c.manufacturer, sizeof c.manufacturer) && text_ends_inside(c.desc, sizeof c.desc)
        && text_ends_inside(c.pn, sizeof c.pn) && text_ends_inside(c.sn, sizeof c.sn)
        && text_ends_inside(c.fw_version, sizeof c.fw_version);
}

Verdict check_table(uint32_t length, const uint16_t* table)
{
    if (length != 0 && !table)
        return fail(THPIX_ERR_ARGUMENT, "table with a length but no values");
    // The length counts 16-bit values while the limit is in bytes, so 33554432 entries are the
    // most. Widening first keeps the doubling from wrapping.
    if (uint64_t(length) * 2 > kItemMax)
        return fail(THPIX_ERR_ARGUMENT, "table too long");
    return success();
}

} // namespace

Verdict check_record(const Thpix_AllData_t& r)
{
    for (int i = 0; i < kBlockCount; ++i) {
        const BlockView b = block_view(r, i);
        if (b.size == 0)
            continue;
        if (!b.data)
            return fail(THPIX_ERR_ARGUMENT, "data block with a size but no bytes");
        if (b.size > kItemMax)
            return fail(THPIX_ERR_ARGUMENT, "data block too long");
        const uint64_t pixels = uint64_t(b.width) * b.height;
        // A 640 x 512 Y14 block needs 327680 * 2 = 655360 bytes; a longer one is accepted.
        if (b.size < pixels * bytes_per_pixel(b.format))
            return fail(THPIX_ERR_INCONSISTENT, "data block shorter than width x height pixels");
    }
    if (r.image_org_type != picture_type_of(r))
        return fail(THPIX_ERR_INCONSISTENT, "picture type does not match the data blocks");
    Verdict v = check_table(r.dist_table_length, r.dist_table);
    if (!v.ok())
        return v;
    v = check_table(r.nuc_t_table_length, r.nuc_t_table);
    if (!v.ok())
        return v;
    const temp_measure_shape_info_t* node = r.temp_measure_shape_info;
    // The null test comes before each use of node, so a short list stops here, and stored_shapes()
    // relies on that. Nodes beyond temp_measure_num are not looked at.
    for (unsigned i = 0; i < r.temp_measure_num; ++i, node = node->next) {
        if (!node)
            return fail(THPIX_ERR_INCONSISTENT, "shape list shorter than temp_measure_num");
        if (!text_ends_inside(node->label, sizeof node->label))
            return fail(THPIX_ERR_INCONSISTENT, "shape label without an end");
    }
    if (!camera_texts_end_inside(r.ir_camera_info) || !camera_texts_end_inside(r.vl_camera_info))
        return fail(THPIX_ERR_INCONSISTENT, "camera text without an end");
    return success();
}

// Frees nothing and leaves sizes and counts as they are, so use it on a copy or where the memory
// is still held elsewhere.
void clear_pointer_fields(Thpix_AllData_t* r)
{
    r->ir_data = nullptr;
    r->temp_data = nullptr;
    r->vl_data = nullptr;
    r->dist_table = nullptr;
    r->nuc_t_table = nullptr;
    r->temp_measure_shape_info = nullptr;
}

} // namespace thpix

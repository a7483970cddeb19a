#pragma once

#include "thpix_status.h"

#include <cstddef>
#include <cstdint>

namespace thpix {

// A section of the record as it is stored: its item id and byte range.
struct Section
{
    uint8_t item;
    size_t offset;
    size_t size;
};

constexpr size_t kSectionCount = 7;
extern const Section kSections[kSectionCount];

// The three data blocks of a record, read by value (the record is packed).
struct BlockView
{
    uint8_t item;
    uint64_t size;
    uint16_t format;
    uint16_t width;
    uint16_t height;
    const uint8_t* data;
};

constexpr int kBlockCount = 3;
BlockView block_view(const Thpix_AllData_t& record, int index);

// Picture type from which blocks have a size (0 none ... 7 all three).
uint8_t picture_type_of(const Thpix_AllData_t& record);

// Bytes of one pixel for the formats whose layout is fixed; 0 otherwise.
unsigned bytes_per_pixel(uint16_t format);

// The rules every packed and every unpacked record obeys: a block or table
// with a size has its bytes, no item is longer than kItemMax, a block of a
// known format holds width x height pixels, the picture type matches the
// blocks, the shape list holds temp_measure_num nodes, and every text ends
// inside its field.
Verdict check_record(const Thpix_AllData_t& record);

// Nulls every pointer field of a record (the bytes stored for a section).
void clear_pointer_fields(Thpix_AllData_t* record);

} // namespace thpix

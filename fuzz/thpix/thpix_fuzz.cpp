// libFuzzer target for the picture reader's path through the coder: the
// calls ThpixUnpacker::open makes, then checks on what they produced and a
// round trip of every accepted picture.

#include "thpix.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Ends the run with abort, which libFuzzer reports as a crash and which makes it keep the input.
[[noreturn]] void broken(const char* what)
{
    __builtin_printf("thpix_fuzz: %s\n", what);
    std::abort();
}

// Reads every byte the record claims (the address checker catches a block
// shorter than its size) and checks the list against its count.
unsigned touch(const Thpix_AllData_t& r)
{
    // The sum only gives the reads a use; it may wrap, which is well defined for unsigned.
    unsigned sum = 0;
    const uint64_t sizes[] = {r.ir_data_size, r.temp_data_size, r.vl_data_size};
    const uint8_t* blocks[] = {r.ir_data, r.temp_data, r.vl_data};
    for (int b = 0; b < 3; ++b) {
        // An empty block may have a null pointer, but a block with a size must have bytes.
        if (sizes[b] && !blocks[b])
            broken("block size without bytes");
        for (uint64_t i = 0; i < sizes[b]; ++i)
            sum += blocks[b][i];
    }
    for (uint32_t i = 0; i < r.dist_table_length; ++i)
        sum += r.dist_table[i];
    for (uint32_t i = 0; i < r.nuc_t_table_length; ++i)
        sum += r.nuc_t_table[i];
    const temp_measure_shape_info_t* node = r.temp_measure_shape_info;
    // The count drives the walk, so a list that loops back on itself still ends here and is caught
    // by the check after the loop.
    for (unsigned i = 0; i < r.temp_measure_num; ++i, node = node->next) {
        if (!node)
            broken("shape list shorter than its count");
        // The search stays inside the label array, so an unterminated label is found without
        // reading past it.
        if (!std::memchr(node->label, 0, sizeof node->label))
            broken("label without an end");
        sum += node->type;
    }
    if (node)
        broken("shape list longer than its count");
    return sum;
}

// Compares the plain fields as raw bytes on copies whose pointers are blanked, since two separate
// unpacks hold their data at different addresses, then compares the three data blocks and the
// shape list by content.
bool same_record(const Thpix_AllData_t& a, const Thpix_AllData_t& b)
{
    Thpix_AllData_t x;
    Thpix_AllData_t y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    for (Thpix_AllData_t* r : {&x, &y}) {
        r->ir_data = r->temp_data = r->vl_data = nullptr;
        r->dist_table = r->nuc_t_table = nullptr;
        r->temp_measure_shape_info = nullptr;
    }
    // Past this point the sizes in both records are equal, so the lengths of a also hold for b.
    if (std::memcmp(&x, &y, sizeof x) != 0)
        return false;
    // The size test comes first so that memcmp is not called with the null pointer of an empty
    // block.
    if ((a.ir_data_size && std::memcmp(a.ir_data, b.ir_data, a.ir_data_size))
        || (a.temp_data_size && std::memcmp(a.temp_data, b.temp_data, a.temp_data_size))
        || (a.vl_data_size && std::memcmp(a.vl_data, b.vl_data, a.vl_data_size)))
        return false;
    const temp_measure_shape_info_t* na = a.temp_measure_shape_info;
    const temp_measure_shape_info_t* nb = b.temp_measure_shape_info;
    for (; na && nb; na = na->next, nb = nb->next) {
        // Compares the bytes in front of the next pointer, which differs between the two lists
        // even when their shapes agree.
        if (std::memcmp(na, nb, offsetof(temp_measure_shape_info_t, next)) != 0)
            return false;
    }
    return !na && !nb;
}

// Packs an accepted record back into the same file and reads it again.
void round_trip(const Thpix_AllData_t& record, const uint8_t* data, unsigned len)
{
    File_Info_t file;
    std::memset(&file, 0, sizeof file);
    file.data = const_cast<unsigned char*>(data);
    file.length = len;
    unsigned int size = 0;
    if (thpix_coder_get_pack_size(&record, &file, &size) != THPIX_OK)
        broken("an accepted record cannot be sized");
    // The pack call receives no buffer length, so an allocation of exactly the computed size lets
    // the address checker catch a write beyond it.
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (thpix_coder_pack(&record, &file, out) != THPIX_OK)
        broken("an accepted record cannot be packed");
    Thpix_AllData_t again;
    std::memset(&again, 0, sizeof again);
    if (thpix_coder_unpack_init(out, size, &again) != THPIX_OK || thpix_coder_unpack(out, size, &again) != THPIX_OK)
        broken("a repacked picture cannot be read");
    if (!same_record(record, again))
        broken("a repacked picture reads differently");
    thpix_coder_unpack_release(&again);
    std::free(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The coder takes an unsigned length; without this test a size of 0x100000001 would be cut to
    // 1.
    if (size > 0xFFFFFFFFu)
        return 0;
    const unsigned len = unsigned(size);
    // As the reader does it: a buffer of exactly the file's length.
    auto* bytes = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    std::memcpy(bytes, data, size);

    int generation = 0;
    thpix_coder_get_image_version(bytes, len, &generation);
    Thpix_AllData_t record;
    std::memset(&record, 0, sizeof record);
    // Also exercises the release of a record that holds nothing.
    thpix_coder_unpack_release(&record);
    if (thpix_coder_unpack_init(bytes, len, &record) == THPIX_OK) {
        const Coder_Status_t status = thpix_coder_unpack(bytes, len, &record);
        if (status == THPIX_OK) {
            // The version reader and the unpacker look at the same bytes, so an accepted picture
            // must have been reported as THPIX_GENERATION.
            if (generation != THPIX_GENERATION)
                broken("a picture of another generation was read");
            touch(record);
            round_trip(record, bytes, len);
        } else {
            // The record was zeroed before the unpacking, so after a refusal each of its bytes,
            // pointers included, must be zero again.
            const auto* raw = reinterpret_cast<const uint8_t*>(&record);
            for (size_t i = 0; i < sizeof record; ++i) {
                if (raw[i])
                    broken("a refused picture left data in the record");
            }
        }
    }
    thpix_coder_unpack_release(&record);
    std::free(bytes);
    return 0;
}

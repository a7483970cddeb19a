/*
 * Turns a chip sub-identifier into a product type, and a product type into its display name or its
 * candidate stream sizes. The tables are constants that live for the whole run, so callers may
 * keep the returned pointers and free nothing. Numbers without an entry give the unknown type, the
 * name "Unknown" or an empty candidate list.
 */
#include "product_type.h"

namespace {

// Indexed by the product type number, so the order must follow the enum: PRODUCT_TYPE_Z7 is 5 and
// entry 5 is "Z7".
const char* const kNames[] = {
    "Unknown", "Pico2X 256", "Pico2X 160", "Lyra256", "Z7 Module", "Z7", "Lyra384", "Lyra384 Image",
    "Lyra640", "Lyra640 Std", "Lyra640 Std Image", "Vx20 640", "Lyra1280", "Fz3 1280", "Drive1280",
};

const product_stream_size_t k256[] = {{256, 192, false}, {256, 192, true}};
const product_stream_size_t k384[] = {{384, 288, false}, {384, 288, true}};
const product_stream_size_t k384Image[] = {{384, 288, false}};
const product_stream_size_t k640[] = {{640, 512, false}, {640, 512, true}};
const product_stream_size_t k640Image[] = {{640, 512, false}};
const product_stream_size_t k1280[] = {{1280, 1024, false}};

// Taking the array by reference lets the compiler deduce N, so the count follows the table: 2 for
// k256, 1 for k1280.
template <int N>
product_streams_t streams(const product_stream_size_t (&sizes)[N], int32_t default_idx)
{
    return {sizes, N, default_idx};
}

} // namespace

const char* product_type_name(int type)
{
    // A type added after 14 needs this upper bound raised too, or its name stays "Unknown".
    return type >= 1 && type <= PRODUCT_TYPE_DRIVE1280 ? kNames[type] : kNames[0];
}

product_type_e product_type_of_chip(int sub_id)
{
    switch (sub_id) {
    case 0x22: return PRODUCT_TYPE_PICO2X_256;
    case 0x23: return PRODUCT_TYPE_PICO2X_160;
    case 0x21: return PRODUCT_TYPE_LYRA256;
    case 0x20: return PRODUCT_TYPE_Z7_MODULE;
    case 0x2A: return PRODUCT_TYPE_Z7;
    case 0x31: return PRODUCT_TYPE_LYRA384;
    case 0x35: return PRODUCT_TYPE_LYRA384_IMAGE;
    case 0x61: return PRODUCT_TYPE_LYRA640;
    case 0x63: return PRODUCT_TYPE_LYRA640_STD;
    case 0x65: return PRODUCT_TYPE_LYRA640_STD_IMAGE;
    case 0x72: return PRODUCT_TYPE_VX20_640;
    case 0xC0: return PRODUCT_TYPE_FZ3_1280;
    case 0xC3: return PRODUCT_TYPE_DRIVE1280;
    default: return PRODUCT_TYPE_UNKNOWN;
    }
}

product_streams_t product_streams(int type)
{
    switch (type) {
    case PRODUCT_TYPE_PICO2X_256:
    case PRODUCT_TYPE_LYRA256:
    case PRODUCT_TYPE_Z7_MODULE:
    case PRODUCT_TYPE_Z7: return streams(k256, 1);
    case PRODUCT_TYPE_LYRA384: return streams(k384, 1);
    case PRODUCT_TYPE_LYRA384_IMAGE: return streams(k384Image, 0);
    case PRODUCT_TYPE_LYRA640:
    case PRODUCT_TYPE_LYRA640_STD:
    case PRODUCT_TYPE_VX20_640: return streams(k640, 0);
    case PRODUCT_TYPE_LYRA640_STD_IMAGE: return streams(k640Image, 0);
    case PRODUCT_TYPE_FZ3_1280:
    case PRODUCT_TYPE_DRIVE1280: return streams(k1280, 0);
    // Types 2 and 12 have a name but no streams, so they end here together with 0.
    default: return {nullptr, 0, 0};
    }
}

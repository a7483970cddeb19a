#pragma once
// Camera models of the module family, told apart by the chip sub-identifier,
// with their names and the stream sizes each supports.

#include <cstdint>

enum product_type_e : int32_t {
    PRODUCT_TYPE_UNKNOWN = 0,
    PRODUCT_TYPE_PICO2X_256 = 1,
    PRODUCT_TYPE_PICO2X_160 = 2,
    PRODUCT_TYPE_LYRA256 = 3,
    PRODUCT_TYPE_Z7_MODULE = 4,
    PRODUCT_TYPE_Z7 = 5,
    PRODUCT_TYPE_LYRA384 = 6,
    PRODUCT_TYPE_LYRA384_IMAGE = 7,
    PRODUCT_TYPE_LYRA640 = 8,
    PRODUCT_TYPE_LYRA640_STD = 9,
    PRODUCT_TYPE_LYRA640_STD_IMAGE = 10,
    PRODUCT_TYPE_VX20_640 = 11,
    PRODUCT_TYPE_LYRA1280 = 12,
    PRODUCT_TYPE_FZ3_1280 = 13,
    PRODUCT_TYPE_DRIVE1280 = 14,
};

// The product name; "Unknown" for 0 and any number outside 1..14.
const char* product_type_name(int type);

// The product type of a chip sub-identifier; PRODUCT_TYPE_UNKNOWN for any
// value not in the table (type 12 is never detected).
product_type_e product_type_of_chip(int sub_id);

// One supported stream: the image size, and whether a temperature part of
// the same size follows the image (the camera then reports twice the height).
struct product_stream_size_t {
    int32_t width;
    int32_t height;
    bool with_temp;
};

// The candidates of a product, in the order they are tried, and the default
// stream index the filter stores; no candidates for types without streams.
struct product_streams_t {
    const product_stream_size_t* sizes;
    int count;
    int32_t default_stream_idx;
};

product_streams_t product_streams(int type);

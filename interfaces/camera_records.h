#pragma once
// Device and stream records of the camera bindings, kept by the frame
// source: the basic device record, the module device record, the stream
// description and the stream request.

#include "product_type.h"

#include <cstdint>

enum {
    DEVICE_CFG_NUM = 32,       // device records of each binding
    STREAM_INFO_NUM = 64,      // stream descriptions of one camera
    DEVICE_NAME_LEN = 64,      // name field, NUL included
    STREAM_FORMAT_LEN = 16,    // format field, NUL included
    STREAM_LAST_VALUE = 200,   // last value of every stream description
};

// Basic device record: the camera at the same position of the basic
// library's list.
struct device_cfg_t {
    uint8_t valid;                  // 1 when the list had a camera here
    uint32_t pid;                   // USB product identifier
    uint32_t vid;                   // USB vendor identifier
    char name[DEVICE_NAME_LEN];     // NUL-terminated
    int32_t same_id_idx;            // position among the attached cameras with the same identifier pair
    product_type_e product_type;    // written by the chip-identifier read
    int32_t reserved;               // never written; only logged
    int32_t stream_idx;             // default stream index chosen by the product's stream filter
};

// Module device record: the camera at the same position of the module
// library's list.
struct module_device_cfg_t {
    uint8_t valid;                  // 1 once the list had a named camera here
    uint32_t pid;
    uint32_t vid;
    char name[DEVICE_NAME_LEN];
    int32_t same_id_idx;
    int32_t reserved;               // never written; only logged
    int32_t stream_idx;             // copied from the basic record; the stream to start
};

// One stream as the camera reports it, reduced by the product's filter.
struct stream_info_t {
    uint8_t valid;                  // cleared by the filter for unsupported streams
    device_cfg_t* device;           // the record the stream was read for
    char format[STREAM_FORMAT_LEN];
    int32_t width;
    int32_t height;                 // reported height until filtered, then the image height
    uint8_t has_temp;               // set by the filter when the stream carries a temperature part
    int32_t image_frame_size;       // width * height * 2
    int32_t temp_frame_size;        // width * height * 2 with a temperature part, else 0
    int32_t fps;
    int32_t last_value;             // STREAM_LAST_VALUE, passed on to the stream start
};

// The request that the module binding turns into a stream start.
struct stream_start_param_t {
    uint8_t valid;
    module_device_cfg_t device;     // copy of the open camera's module record
    char format[STREAM_FORMAT_LEN];
    int32_t width;                  // image part
    int32_t height;                 // image part, without temperature rows
    uint8_t has_temp;
    int32_t image_frame_size;
    int32_t temp_frame_size;
    int32_t fps;
    int32_t last_value;
};

static_assert(sizeof(stream_info_t) == 64, "stream block of 64 entries is 4096 bytes");

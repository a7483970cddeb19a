#pragma once

#include "camera_records.h"

#include <cstdint>

// One camera that the interface can select.
struct device_entry_t
{
    int32_t record_index;         // position of its basic and module device records
    int32_t dev_class;            // 1: served by the module binding; 0: empty entry
    int32_t product_type;         // product_type_e, 0 until open sets it
    char name[DEVICE_NAME_LEN];   // NUL-terminated
    int32_t same_id_idx;          // position among attached cameras with the same identifier pair
};

// One stream of the open camera.
struct stream_entry_t
{
    int32_t stream_info_index;    // position in the filtered stream information
    int32_t dev_class;            // 1
    device_entry_t* device;       // the camera it belongs to
    char format[8];               // NUL-terminated, at most 7 characters
    int32_t width;                // image part in pixels
    int32_t height;               // image part, without the temperature rows
    int32_t image_frame_size;     // width * height * 2
    int32_t temp_frame_size;      // width * height * 2, or 0 without a temperature part
    int32_t fps;
};

enum {
    DEVICE_ENTRY_NUM = 32,
    STREAM_ENTRY_NUM = 64,
};

// Identifier pairs (USB product, vendor) of the cameras that scan accepts.
struct supported_device_id_t
{
    uint32_t pid;
    uint32_t vid;
};

constexpr supported_device_id_t supported_device_ids[] = {
    {0x5830, 0x0BDA},
    {0x5831, 0x0BDA},
    {0x5840, 0x0BDA},
    {0x10F9, 0x20B4},
};

constexpr bool is_supported_device(uint32_t pid, uint32_t vid)
{
    for (const supported_device_id_t& id : supported_device_ids)
        if (id.pid == pid && id.vid == vid)
            return true;
    return false;
}

#pragma once
// Records of the camera commands, passed from the interface through the
// command thread and table to the module binding.

#include <cstdint>

// Detector gain; the cell value of the gain command.
enum gain_e : int32_t {
    LOW_GAIN = 0,
    HIGH_GAIN = 1,
};

// Kinds of ffc_auto_params_t.
enum ffc_auto_kind_e : int32_t {
    FFC_AUTO_ONOFF = 0,
    FFC_AUTO_MIN_INTERVAL = 1,
    FFC_AUTO_MAX_INTERVAL = 2,
    FFC_AUTO_VTEMP_THRESHOLD = 4,   // 3 is refused
};

// One setting of the automatic shutter calibration.
struct ffc_auto_params_t {
    int32_t kind;                   // ffc_auto_kind_e
    uint16_t value;                 // the camera's cell value
};

// Kinds of image_level_t.
enum image_level_kind_e : int32_t {
    IMAGE_LEVEL_BRIGHTNESS = 1,
    IMAGE_LEVEL_CONTRAST = 2,
    IMAGE_LEVEL_SNR = 3,
    IMAGE_LEVEL_TNR = 4,
    IMAGE_LEVEL_DDE = 5,
    IMAGE_LEVEL_AGC_MODE = 6,
    IMAGE_LEVEL_ZOOM = 7,           // set only
    IMAGE_LEVEL_AGC_ONOFF = 8,
    IMAGE_LEVEL_FLIP = 9,
    IMAGE_LEVEL_MIRROR = 10,
};

// One image parameter of the camera.
struct image_level_t {
    int32_t kind;                   // image_level_kind_e
    uint32_t level;                 // kinds 1..6; only the low 16 bits are sent
    float zoom;                     // kind 7
    uint8_t enable;                 // kinds 8..10
};

// One temperature-measurement property of the camera, converted: properties
// 1 and 2 are temperatures in C (whole kelvin in the camera), 0, 3 and 4 are
// fractions (1/128 units in the camera); 0 is read only.
struct tpd_prop_t {
    int32_t id;                     // 0..4: which property the record carries
    double prop3;
    float prop2;
    float prop1;
    double prop4;
    double prop0;
};

// Stream source of the camera; the command table maps it to the source code
// that y16_preview sends (0->0, 1->3, 2->1, 3->2, 4->4).
enum stream_src_type_e : int32_t {
    STREAM_SRC_TYPE_0 = 0,
    STREAM_SRC_TYPE_1 = 1,
    STREAM_SRC_TYPE_2 = 2,
    STREAM_SRC_TYPE_3 = 3,
    STREAM_SRC_TYPE_4 = 4,
};

// Answer of a vendor read of seven values (commands 0x8911 and 0x8C11).
struct vdcmd_read7_t {
    uint32_t address1;
    uint32_t address2;
    uint16_t values[7];
};

// Answer of a vendor read of one value (command 0x8611).
struct vdcmd_read1_t {
    uint32_t address;
    uint16_t value;
};

#pragma once
// Binary interface of the camera-command library "libdevctl" (module build,
// "kt552_asic_384_640/"). Every command takes the command handle that
// devctl_create_handle made for an open camera and answers 0 on success, a
// negative error code otherwise. Shared by the module binding and the
// simulated camera.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Operation code of the calls that exchange one 16-bit cell.
enum devctl_op_e {
    DEVCTL_OP_SET = 0,   // the library reads the cell
    DEVCTL_OP_GET = 1,   // the library writes the cell
};

// Selector of basic_get_device_info.
enum devctl_device_info_e {
    DEVCTL_INFO_FW_VERSION = 0,   // bytes 0..3; byte 1 major, byte 0 minor
    DEVCTL_INFO_PN = 1,           // part number text
    DEVCTL_INFO_SN = 2,           // serial number text
};

enum {
    DEVCTL_DEVICE_INFO_LEN = 100,   // buffer of basic_get_device_info
    DEVCTL_SENSOR_ID_LEN = 10,      // buffer of test_ir_read_id
    DEVCTL_HANDLE_MODE = 1,         // second argument of devctl_create_handle
};

// Frame temperature summary filled by basic_tpd_get_frame_temp_info;
// temperatures in 1/16 kelvin, positions in pixels of the image part.
typedef struct tpd_frame_temp_info_t {
    uint16_t max_temp;
    uint16_t min_temp;
    uint16_t avg_temp;
    uint16_t center_temp;
    uint16_t max_x;
    uint16_t max_y;
    uint16_t min_x;
    uint16_t min_y;
} tpd_frame_temp_info_t;

// Firmware image accepted by basic_update_fw: this header, then the payload.
typedef struct devctl_fw_header_t {
    uint8_t magic[4];        // "ZQFW"
    uint8_t version_minor;   // becomes device-information byte 0
    uint8_t version_major;   // becomes device-information byte 1
    uint8_t reserved[2];
    uint32_t payload_len;    // bytes after the header
    uint32_t payload_crc32;  // CRC-32 (IEEE 802.3) of the payload
} devctl_fw_header_t;

const char* devctl_version(void);
int devctl_log_register(int level);
void* devctl_create_handle(void* camera_handle, int mode);

int basic_shutter_update(void* handle);
int test_shutter_manual_switch(void* handle, int on);
int basic_algorithm_param_save(void* handle);
int basic_restore_def_algorithm_param(void* handle);

int basic_prop_tpd_sel_gain(void* handle, int op, uint16_t* cell);
int basic_auto_shutter_onoff(void* handle, int op, uint16_t* cell);
int basic_auto_shutter_min_interval(void* handle, int op, uint16_t* cell);
int basic_auto_shutter_max_interval(void* handle, int op, uint16_t* cell);
int basic_auto_shutter_vtemp_threshold(void* handle, int op, uint16_t* cell);
int basic_image_params_brightness(void* handle, int op, uint16_t* cell);
int basic_image_params_contrast(void* handle, int op, uint16_t* cell);
int test_image_params_snr(void* handle, int op, uint16_t* cell);
int test_image_params_tnr(void* handle, int op, uint16_t* cell);
int basic_image_params_dde(void* handle, int op, uint16_t* cell);
int adv_image_params_agc_mode(void* handle, int op, uint16_t* cell);
int test_image_params_agc_onoff(void* handle, int op, uint16_t* cell);
int basic_image_mirror_flip(void* handle, int op, uint16_t* cell);
int basic_pseudo_color(void* handle, int op, uint16_t* cell);

int test_cur_vtemp_get(void* handle, uint16_t* cell);
int basic_zoom_center_factor_set(void* handle, float factor);
int basic_y16_preview(void* handle, int source_code);
int basic_tpd_get_frame_temp_info(void* handle, void* info);
int test_get_prop_tpd_params(void* handle, int id, uint16_t* cell);
int test_set_prop_tpd_params(void* handle, int id, int value);
int basic_get_device_info(void* handle, int which, uint8_t* buffer);
int test_ir_read_id(void* handle, uint8_t* buffer);
int basic_update_fw(void* handle, const uint8_t* data, uint32_t length);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
static_assert(sizeof(tpd_frame_temp_info_t) == 16, "tpd_frame_temp_info_t");
static_assert(sizeof(devctl_fw_header_t) == 16 && offsetof(devctl_fw_header_t, version_minor) == 4 &&
                  offsetof(devctl_fw_header_t, payload_len) == 8 && offsetof(devctl_fw_header_t, payload_crc32) == 12,
              "devctl_fw_header_t");
#endif

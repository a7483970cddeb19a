#pragma once
// Binary interface of the camera-streaming library "libcamlink" in its two
// builds: the basic build ("kt552_basic/", no camera handle, acts on the one
// camera it opened last) and the module build ("kt552_asic_384_640/", every
// call takes a camera handle). Shared by the bindings, which look the exports
// up by name, and by the simulated camera, which defines them.
//
// Every export returning int answers 0 on success and a negative error code
// otherwise. Records are little-endian with 8-byte pointers and natural
// alignment.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    CAMLINK_DEV_LIST_NUM = 32,   // entries of a camera list
    CAMLINK_FORMAT_NUM = 32,     // entries of a camera-information block
    CAMLINK_FPS_NUM = 32,        // frame-rate slots of one format
};

// Modes of camlink_camera_stream_close.
enum camlink_stream_close_mode_e {
    CLOSE_CAM_SIDE_PREVIEW = 0,
    KEEP_CAM_SIDE_PREVIEW = 1,
};

// One entry of a camera list; also names a camera when passed by value.
typedef struct dev_cfg_t {
    uint32_t pid;   // USB product identifier, 0 = no camera
    uint32_t vid;   // USB vendor identifier, 0 = no camera
    char* name;     // NUL-terminated; owned by the library in a list
} dev_cfg_t;

// One stream format of a camera-information block.
typedef struct camera_format_info_t {
    char* format;                     // format name, owned by the library
    uint32_t width;                   // 0 = no format in this entry
    uint32_t height;                  // image rows, plus as many temperature rows when the format carries them
    uint32_t reserved0;
    uint32_t fps[CAMLINK_FPS_NUM];    // 0 = no rate in this slot
    uint32_t reserved1;
} camera_format_info_t;

// Stream request of the module build.
typedef struct camlink_stream_param_t {
    uint32_t pid;
    uint32_t vid;
    char* name;          // camera name, owned by the caller during the call
    char* format;        // format name, owned by the caller during the call
    int32_t width;
    int32_t height;      // rows as sent: twice the image height with a temperature part
    int32_t frame_size;  // bytes of one raw frame
    int32_t fps;
    int32_t last_value;
    uint32_t reserved;
} camlink_stream_param_t;

// Stream context handed by address to camlink_camera_stream_start.
typedef struct camlink_stream_ctx_t {
    void* handle;        // the camera handle
    void* reserved0;
    void* reserved1;
} camlink_stream_ctx_t;

// One register transfer over the camera's USB I2C channel.
typedef struct i2c_usb_xfer_t {
    uint8_t dev_addr;    // always 0x78
    uint8_t reserved;
    uint16_t reg_addr;
    uint16_t length;     // bytes to write or read
    uint8_t pad0[2];
    uint8_t* data;       // bytes to write, or the buffer for the bytes read
    uint16_t timeout_ms; // always 2000
    uint8_t pad1[6];
} i2c_usb_xfer_t;

// A vendor command as it travels in two 8-byte register writes. All
// multi-byte fields after the command code are big-endian.
typedef struct vdcmd_packet_t {
    uint8_t code[2];       // command code, low byte first
    uint8_t sub_cmd[2];
    uint8_t param1[4];
    uint8_t param2[4];
    uint8_t answer_len[4];
} vdcmd_packet_t;

enum {
    VDCMD_I2C_DEV_ADDR = 0x78,
    VDCMD_I2C_TIMEOUT_MS = 2000,
    VDCMD_REG_PACKET_LOW = 0x9D00,   // packet bytes 0..7
    VDCMD_REG_PACKET_HIGH = 0x1D08,  // packet bytes 8..15; writing it runs the command
    VDCMD_REG_ANSWER = 0x1D10,       // answer bytes
    VDCMD_REG_PREVIEW = 0x1D00,      // camera-side preview control
    VDCMD_MAX_ANSWER_LEN = 248,
};

// Chip-identifier exchange of the basic build's standard_cmd_read.
enum {
    CHIP_ID_CMD_LEN = 8,
    CHIP_ID_ANSWER_SUB_ID = 2,   // answer byte holding the chip sub-identifier
    CHIP_ID_ANSWER_MAIN_ID = 3,  // answer byte holding the main identifier
};
static const uint8_t CHIP_ID_CMD[CHIP_ID_CMD_LEN] = {0x05, 0x84, 0, 0, 0, 0, 0, 0};

// ---- basic build ("kt552_basic/libcamlink") ----
int devs_cfg_init(dev_cfg_t* list, int count);
int uvc_camera_init(void);
int vdcmd_init(void);
int uvc_camera_list(dev_cfg_t* list);
int devs_cfg_release(dev_cfg_t* list, int count);
int uvc_camera_open_same(dev_cfg_t cfg, int same_idx);
int standard_cmd_read(uint8_t* cmd, uint16_t len, uint8_t* answer);
int uvc_camera_info_get_same(dev_cfg_t cfg, int same_idx, camera_format_info_t* info);
void uvc_camera_close(void);
void uvc_camera_release(void);
const char* libcamlink_version(void);

// ---- module build ("kt552_asic_384_640/libcamlink") ----
const char* camlink_version(void);
void* camlink_create_handle(void);
void camlink_delete_handle(void* handle);
int camlink_log_register(int level);
int camlink_camera_init(void* handle);
int camlink_camera_list(void* handle, dev_cfg_t* list);
int camlink_camera_open_same(void* handle, dev_cfg_t cfg, int same_idx);
int camlink_camera_info_get(void* handle, dev_cfg_t cfg, camera_format_info_t* info);
void camlink_camera_close(void* handle);
void camlink_camera_release(void* handle);
int camlink_camera_stream_start(void* handle, camlink_stream_param_t* param, camlink_stream_ctx_t* ctx);
int camlink_camera_stream_close(void* handle, int mode);
int camlink_frame_get(void* handle, uint8_t* frame);
int i2c_usb_data_write(void* handle, i2c_usb_xfer_t* xfer);
int i2c_usb_data_read(void* handle, i2c_usb_xfer_t* xfer);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
static_assert(sizeof(dev_cfg_t) == 16, "dev_cfg_t");
static_assert(offsetof(dev_cfg_t, pid) == 0 && offsetof(dev_cfg_t, vid) == 4 && offsetof(dev_cfg_t, name) == 8,
              "dev_cfg_t offsets");
static_assert(sizeof(camera_format_info_t) == 152, "camera_format_info_t");
static_assert(offsetof(camera_format_info_t, format) == 0 && offsetof(camera_format_info_t, width) == 8 &&
                  offsetof(camera_format_info_t, height) == 12 && offsetof(camera_format_info_t, reserved0) == 16 &&
                  offsetof(camera_format_info_t, fps) == 20 && offsetof(camera_format_info_t, reserved1) == 148,
              "camera_format_info_t offsets");
static_assert(sizeof(camera_format_info_t[CAMLINK_FORMAT_NUM]) == 4864, "camera-information block");
static_assert(sizeof(dev_cfg_t[CAMLINK_DEV_LIST_NUM]) == 512, "camera list");
static_assert(sizeof(camlink_stream_param_t) == 48, "camlink_stream_param_t");
static_assert(offsetof(camlink_stream_param_t, pid) == 0 && offsetof(camlink_stream_param_t, vid) == 4 &&
                  offsetof(camlink_stream_param_t, name) == 8 && offsetof(camlink_stream_param_t, format) == 16 &&
                  offsetof(camlink_stream_param_t, width) == 24 && offsetof(camlink_stream_param_t, height) == 28 &&
                  offsetof(camlink_stream_param_t, frame_size) == 32 && offsetof(camlink_stream_param_t, fps) == 36 &&
                  offsetof(camlink_stream_param_t, last_value) == 40 &&
                  offsetof(camlink_stream_param_t, reserved) == 44,
              "camlink_stream_param_t offsets");
static_assert(sizeof(camlink_stream_ctx_t) == 24 && offsetof(camlink_stream_ctx_t, handle) == 0 &&
                  offsetof(camlink_stream_ctx_t, reserved0) == 8 && offsetof(camlink_stream_ctx_t, reserved1) == 16,
              "camlink_stream_ctx_t");
static_assert(sizeof(i2c_usb_xfer_t) == 24, "i2c_usb_xfer_t");
static_assert(offsetof(i2c_usb_xfer_t, dev_addr) == 0 && offsetof(i2c_usb_xfer_t, reserved) == 1 &&
                  offsetof(i2c_usb_xfer_t, reg_addr) == 2 && offsetof(i2c_usb_xfer_t, length) == 4 &&
                  offsetof(i2c_usb_xfer_t, data) == 8 && offsetof(i2c_usb_xfer_t, timeout_ms) == 16,
              "i2c_usb_xfer_t offsets");
static_assert(sizeof(vdcmd_packet_t) == 16, "vdcmd_packet_t");
static_assert(offsetof(vdcmd_packet_t, code) == 0 && offsetof(vdcmd_packet_t, sub_cmd) == 2 &&
                  offsetof(vdcmd_packet_t, param1) == 4 && offsetof(vdcmd_packet_t, param2) == 8 &&
                  offsetof(vdcmd_packet_t, answer_len) == 12,
              "vdcmd_packet_t offsets");
#endif

#ifndef THPIX_H
#define THPIX_H

/*
 * libthpix: the radiometric picture coder.
 *
 * A radiometric picture is an ordinary JPEG file carrying a Thpix_AllData_t
 * record in tagged, chunked APPn segments. Records are byte-packed and
 * little-endian; heap blocks hung on a record (data blocks, tables, shape
 * nodes) are malloc'd and released with free.
 */

#include <stddef.h>
#include <stdint.h>

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "libthpix records are little-endian and are used in place"
#endif

#ifdef __cplusplus
#define THPIX_STATIC_ASSERT(cond, text) static_assert(cond, text)
extern "C" {
#else
#define THPIX_STATIC_ASSERT(cond, text) _Static_assert(cond, text)
#endif

#if defined(THPIX_BUILDING_LIBRARY)
#define THPIX_API __attribute__((visibility("default")))
#else
#define THPIX_API
#endif

/* Result of every coder call: 0 is success. */
typedef enum Coder_Status_e {
    THPIX_OK = 0,
    THPIX_ERR_ARGUMENT = 1,     /* null pointer, block without bytes, size out of range */
    THPIX_ERR_NOT_JPEG = 2,     /* no SOI, or a broken marker structure */
    THPIX_ERR_NO_DATA = 3,      /* a JPEG without radiometric segments */
    THPIX_ERR_GENERATION = 4,   /* radiometric data of another format generation */
    THPIX_ERR_TRUNCATED = 5,    /* the file ends inside a segment, an item or the image */
    THPIX_ERR_CHECKSUM = 6,     /* an item's CRC does not match */
    THPIX_ERR_INCONSISTENT = 7, /* items, lengths and descriptors disagree */
    THPIX_ERR_NO_MEMORY = 8
} Coder_Status_t;

/* Minimum level of the coder's own messages (written to stderr). */
typedef enum thpix_log_level_e {
    THPIX_LOG_DEBUG = 0,
    THPIX_LOG_INFO = 1,
    THPIX_LOG_WARN = 2,
    THPIX_LOG_ERROR = 3,
    THPIX_LOG_OFF = 4
} thpix_log_level_t;

/* The only format generation this coder writes and reads. */
#define THPIX_GENERATION 2

/* Data-format codes of the three data blocks. */
enum thpix_data_format_e {
    THPIX_FORMAT_YUV = 1,
    THPIX_FORMAT_YUYV = 2,
    THPIX_FORMAT_UYVY = 3,
    THPIX_FORMAT_RGB = 4,
    THPIX_FORMAT_Y8 = 5,
    THPIX_FORMAT_Y10 = 6,
    THPIX_FORMAT_Y12 = 7,
    THPIX_FORMAT_Y14 = 8,
    THPIX_FORMAT_Y16 = 9,
    THPIX_FORMAT_RGBA = 10
};

/* image_org_type: which of the three data blocks are present. */
enum thpix_picture_type_e {
    THPIX_PICTURE_NONE_OF_ALL = 0,
    THPIX_PICTURE_ONLY_IR = 1,
    THPIX_PICTURE_ONLY_TEMP = 2,
    THPIX_PICTURE_ONLY_VL = 3,
    THPIX_PICTURE_IR_AND_TEMP = 4,
    THPIX_PICTURE_IR_AND_VL = 5,
    THPIX_PICTURE_TEMP_AND_VL = 6,
    THPIX_PICTURE_IR_AND_TEMP_AND_VL = 7
};

enum thpix_display_type_e {
    THPIX_DISPLAY_ONLY_IR = 0,
    THPIX_DISPLAY_ONLY_VL = 1,
    THPIX_DISPLAY_IR_AND_VL = 2
};

enum thpix_rotate_type_e {
    THPIX_ROTATE_0 = 0,
    THPIX_ROTATE_90 = 1,
    THPIX_ROTATE_180 = 2,
    THPIX_ROTATE_270 = 3
};

enum thpix_mir_flip_type_e {
    THPIX_MIRFLP_ORIGIN = 0,
    THPIX_MIRFLP_X = 1,
    THPIX_MIRFLP_Y = 2,
    THPIX_MIRFLP_XY = 3
};

enum thpix_temp_unit_type_e {
    THPIX_TEMP_UNIT_C = 0,
    THPIX_TEMP_UNIT_K = 1,
    THPIX_TEMP_UNIT_F = 2
};

enum thpix_temp_measure_shape_type_e {
    THPIX_TM_SHAPE_POINT = 1,
    THPIX_TM_SHAPE_LINE = 2,
    THPIX_TM_SHAPE_RECTANGLE = 3,
    THPIX_TM_SHAPE_CIRCLE = 4
};

#pragma pack(push, 1)

/* One measurement shape; coordinates in sensor pixels, temperatures in C. */
typedef struct temp_measure_shape_info_s {
    uint8_t type;
    char label[64];
    uint16_t x1;
    uint16_t y1;
    uint16_t x2_or_r1;
    uint16_t y2_or_r2;
    float dist;
    float ems;
    float ref_temp;
    float max_temp;
    float min_temp;
    float avg_temp;
    uint16_t max_temp_x;
    uint16_t max_temp_y;
    uint16_t min_temp_x;
    uint16_t min_temp_y;
    uint8_t reserved_105[23];
    struct temp_measure_shape_info_s* next;
} temp_measure_shape_info_t;

typedef struct camera_info_s {
    char manufacturer[64];
    char desc[64];
    char pn[64];
    char sn[64];
    char fw_version[64];
    float aperture_value;
    float focal_len;
    uint8_t reserved_328[56];
} camera_info_t;

typedef struct Thpix_AllData_s {
    /* APP2: image information */
    uint8_t thpix_version[4];
    char thpix_sign[8];
    uint8_t image_org_type;
    uint8_t image_disp_type;
    uint8_t image_rotate;
    uint8_t image_mir_flip;
    uint16_t image_org_color;
    uint8_t image_color_switchable;
    uint16_t image_cur_color;
    uint8_t reserved_21[11];
    uint64_t ir_data_size;
    uint16_t ir_data_format;
    uint16_t ir_width;
    uint16_t ir_height;
    uint8_t ir_bit_num;
    uint8_t reserved_47;
    uint64_t temp_data_size;
    uint16_t temp_data_format;
    uint16_t temp_width;
    uint16_t temp_height;
    uint8_t temp_bit_num;
    uint8_t reserved_63;
    uint64_t vl_data_size;
    uint16_t vl_data_format;
    uint16_t vl_width;
    uint16_t vl_height;
    uint8_t vl_bit_num;
    uint8_t reserved_79;
    uint8_t* ir_data;
    uint8_t* temp_data;
    uint8_t* vl_data;

    /* APP4: factory temperature parameters */
    uint8_t fact_temp_version[4];
    uint8_t fact_ems;
    uint8_t fact_tau;
    uint16_t fact_ta;
    uint16_t fact_tu;
    uint16_t fact_dist;
    int32_t fact_a0;
    int32_t fact_b0;
    int32_t fact_a1;
    int32_t fact_b1;
    int32_t fact_p[3];
    uint8_t reserved_144[28];
    uint16_t fact_rel_sensor_temp;
    uint16_t fact_rel_shutter_temp;
    uint16_t fact_rel_lens_temp;
    uint8_t reserved_178[26];
    uint8_t fact_status_gain;
    uint8_t fact_status_env_correct;
    uint8_t fact_status_dist_correct;
    uint8_t fact_status_temp_map;
    uint8_t reserved_208[124];
    uint32_t dist_table_length;
    uint16_t* dist_table;
    uint32_t nuc_t_table_length;
    uint16_t* nuc_t_table;

    /* APP5: user measurement parameters and shapes */
    float env_temp;
    float dist;
    float ems;
    float hum;
    float ref_temp;
    uint8_t reserved_376[12];
    uint8_t temp_unit;
    uint8_t center_temp;
    uint8_t max_temp;
    uint8_t min_temp;
    uint16_t temp_measure_num;
    uint8_t reserved_394[4];
    temp_measure_shape_info_t* temp_measure_shape_info;

    /* APP6: mixing parameters of dual-light pictures */
    uint8_t mix_type;
    float fusion_intensity_ratio;
    float offset_adjustment;
    float correction_asix[54];
    uint8_t mix_product_type;
    uint16_t fusion_width;
    uint16_t fusion_height;
    uint8_t reserved_636[26];

    /* APP7: instrument information */
    uint8_t work_mode;
    uint32_t integral_time;
    uint32_t integral_time_hdr;
    uint8_t gain_state;
    uint8_t temp_control_enable;
    float current_device_temp;
    uint8_t reserved_677[17];

    /* APP8: isotherm and colour bar */
    float isothermal_max;
    float isothermal_min;
    float chroma_bar_max;
    float chroma_bar_min;
    uint8_t reserved_710[16];

    /* APP9: camera descriptions */
    camera_info_t ir_camera_info;
    camera_info_t vl_camera_info;
} Thpix_AllData_t;

/* The JPEG file handed to the coder. */
typedef struct File_Info_s {
    unsigned char* data;
    uint8_t reserved_8[12];
    uint32_t length;
} File_Info_t;

#pragma pack(pop)

/* Registers the coder's own logging at the given minimum level. */
THPIX_API void thpix_log_register(thpix_log_level_t level);

/* A zero-terminated text naming the coder's version. */
THPIX_API const char* thpix_coder_version(void);

/* Stores in size the exact byte count thpix_coder_pack will write for this
 * record and JPEG file. */
THPIX_API Coder_Status_t thpix_coder_get_pack_size(const Thpix_AllData_t* record, File_Info_t* file,
                                                   unsigned int* size);

/* Writes the radiometric JPEG (the file's image with the record embedded)
 * into out, which holds the size given by thpix_coder_get_pack_size. */
THPIX_API Coder_Status_t thpix_coder_pack(const Thpix_AllData_t* record, File_Info_t* file,
                                          unsigned char* out);

/* Stores the format generation of the radiometric data in version; leaves
 * it unchanged when the bytes hold none. */
THPIX_API Coder_Status_t thpix_coder_get_image_version(const unsigned char* data, unsigned int length,
                                                       int* version);

/* First stage of reading: checks the JPEG structure and the framing of the
 * radiometric segments of any generation. Allocates nothing and leaves the
 * record unchanged. */
THPIX_API Coder_Status_t thpix_coder_unpack_init(const unsigned char* data, unsigned int length,
                                                 Thpix_AllData_t* record);

/* Fills every section of the record, allocating each data block, table and
 * shape node separately. On failure the record is left as it was given. */
THPIX_API Coder_Status_t thpix_coder_unpack(const unsigned char* data, unsigned int length,
                                            Thpix_AllData_t* record);

/* Frees the data blocks, tables and every node of the shape list (also nodes
 * appended after unpacking), then clears their pointers and counts. Harmless
 * on an all-zero record. Only for records the coder filled. */
THPIX_API Coder_Status_t thpix_coder_unpack_release(Thpix_AllData_t* record);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* Layout checks: every offset of the record binds. */
THPIX_STATIC_ASSERT(sizeof(void*) == 8, "64-bit pointers");
THPIX_STATIC_ASSERT(sizeof(float) == 4, "IEEE single floats");
THPIX_STATIC_ASSERT(sizeof(Coder_Status_t) == 4, "status is an int");

THPIX_STATIC_ASSERT(sizeof(temp_measure_shape_info_t) == 136, "shape node size");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, type) == 0, "type");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, label) == 1, "label");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, x1) == 65, "x1");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, y1) == 67, "y1");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, x2_or_r1) == 69, "x2_or_r1");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, y2_or_r2) == 71, "y2_or_r2");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, dist) == 73, "dist");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, ems) == 77, "ems");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, ref_temp) == 81, "ref_temp");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, max_temp) == 85, "max_temp");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, min_temp) == 89, "min_temp");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, avg_temp) == 93, "avg_temp");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, max_temp_x) == 97, "max_temp_x");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, max_temp_y) == 99, "max_temp_y");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, min_temp_x) == 101, "min_temp_x");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, min_temp_y) == 103, "min_temp_y");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, reserved_105) == 105, "node reserved");
THPIX_STATIC_ASSERT(offsetof(temp_measure_shape_info_t, next) == 128, "next");

THPIX_STATIC_ASSERT(sizeof(camera_info_t) == 384, "camera description size");
THPIX_STATIC_ASSERT(offsetof(camera_info_t, manufacturer) == 0, "manufacturer");
THPIX_STATIC_ASSERT(offsetof(camera_info_t, desc) == 64, "desc");
THPIX_STATIC_ASSERT(offsetof(camera_info_t, pn) == 128, "pn");
THPIX_STATIC_ASSERT(offsetof(camera_info_t, sn) == 192, "sn");
THPIX_STATIC_ASSERT(offsetof(camera_info_t, fw_version) == 256, "fw_version");
THPIX_STATIC_ASSERT(offsetof(camera_info_t, aperture_value) == 320, "aperture_value");
THPIX_STATIC_ASSERT(offsetof(camera_info_t, focal_len) == 324, "focal_len");
THPIX_STATIC_ASSERT(offsetof(camera_info_t, reserved_328) == 328, "camera reserved");

THPIX_STATIC_ASSERT(sizeof(File_Info_t) == 24, "file descriptor size");
THPIX_STATIC_ASSERT(offsetof(File_Info_t, data) == 0, "file data");
THPIX_STATIC_ASSERT(offsetof(File_Info_t, length) == 20, "file length");

THPIX_STATIC_ASSERT(sizeof(Thpix_AllData_t) == 1494, "record size");
/* APP2 */
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, thpix_version) == 0, "thpix_version");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, thpix_sign) == 4, "thpix_sign");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, image_org_type) == 12, "image_org_type");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, image_disp_type) == 13, "image_disp_type");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, image_rotate) == 14, "image_rotate");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, image_mir_flip) == 15, "image_mir_flip");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, image_org_color) == 16, "image_org_color");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, image_color_switchable) == 18, "image_color_switchable");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, image_cur_color) == 19, "image_cur_color");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, reserved_21) == 21, "APP2 reserved");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, ir_data_size) == 32, "ir_data_size");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, ir_data_format) == 40, "ir_data_format");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, ir_width) == 42, "ir_width");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, ir_height) == 44, "ir_height");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, ir_bit_num) == 46, "ir_bit_num");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, temp_data_size) == 48, "temp_data_size");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, temp_data_format) == 56, "temp_data_format");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, temp_width) == 58, "temp_width");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, temp_height) == 60, "temp_height");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, temp_bit_num) == 62, "temp_bit_num");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, vl_data_size) == 64, "vl_data_size");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, vl_data_format) == 72, "vl_data_format");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, vl_width) == 74, "vl_width");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, vl_height) == 76, "vl_height");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, vl_bit_num) == 78, "vl_bit_num");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, ir_data) == 80, "ir_data");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, temp_data) == 88, "temp_data");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, vl_data) == 96, "vl_data");
/* APP4 */
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_temp_version) == 104, "fact_temp_version");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_ems) == 108, "fact_ems");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_tau) == 109, "fact_tau");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_ta) == 110, "fact_ta");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_tu) == 112, "fact_tu");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_dist) == 114, "fact_dist");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_a0) == 116, "fact_a0");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_b0) == 120, "fact_b0");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_a1) == 124, "fact_a1");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_b1) == 128, "fact_b1");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_p) == 132, "fact_p");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, reserved_144) == 144, "APP4 reserved 144");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_rel_sensor_temp) == 172, "fact_rel_sensor_temp");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_rel_shutter_temp) == 174, "fact_rel_shutter_temp");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_rel_lens_temp) == 176, "fact_rel_lens_temp");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, reserved_178) == 178, "APP4 reserved 178");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_status_gain) == 204, "fact_status_gain");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_status_env_correct) == 205, "fact_status_env_correct");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_status_dist_correct) == 206, "fact_status_dist_correct");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fact_status_temp_map) == 207, "fact_status_temp_map");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, reserved_208) == 208, "APP4 reserved 208");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, dist_table_length) == 332, "dist_table_length");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, dist_table) == 336, "dist_table");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, nuc_t_table_length) == 344, "nuc_t_table_length");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, nuc_t_table) == 348, "nuc_t_table");
/* APP5 */
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, env_temp) == 356, "env_temp");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, dist) == 360, "dist");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, ems) == 364, "ems");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, hum) == 368, "hum");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, ref_temp) == 372, "ref_temp");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, reserved_376) == 376, "APP5 reserved 376");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, temp_unit) == 388, "temp_unit");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, center_temp) == 389, "center_temp");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, max_temp) == 390, "max_temp");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, min_temp) == 391, "min_temp");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, temp_measure_num) == 392, "temp_measure_num");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, reserved_394) == 394, "APP5 reserved 394");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, temp_measure_shape_info) == 398, "temp_measure_shape_info");
/* APP6 */
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, mix_type) == 406, "mix_type");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fusion_intensity_ratio) == 407, "fusion_intensity_ratio");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, offset_adjustment) == 411, "offset_adjustment");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, correction_asix) == 415, "correction_asix");
THPIX_STATIC_ASSERT(sizeof(((Thpix_AllData_t*)0)->correction_asix) == 216, "correction block size");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, mix_product_type) == 631, "mix_product_type");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fusion_width) == 632, "fusion_width");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, fusion_height) == 634, "fusion_height");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, reserved_636) == 636, "APP6 reserved");
/* APP7 */
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, work_mode) == 662, "work_mode");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, integral_time) == 663, "integral_time");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, integral_time_hdr) == 667, "integral_time_hdr");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, gain_state) == 671, "gain_state");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, temp_control_enable) == 672, "temp_control_enable");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, current_device_temp) == 673, "current_device_temp");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, reserved_677) == 677, "APP7 reserved");
/* APP8 */
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, isothermal_max) == 694, "isothermal_max");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, isothermal_min) == 698, "isothermal_min");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, chroma_bar_max) == 702, "chroma_bar_max");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, chroma_bar_min) == 706, "chroma_bar_min");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, reserved_710) == 710, "APP8 reserved");
/* APP9 */
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, ir_camera_info) == 726, "ir_camera_info");
THPIX_STATIC_ASSERT(offsetof(Thpix_AllData_t, vl_camera_info) == 1110, "vl_camera_info");

#endif /* THPIX_H */

/*
 * Declares the writer's interface: enumerations tied to the coder's constants, setters that fill
 * the private members, and calls that build, copy and pack records. The usual path is to call
 * setters first and pack afterwards, while pack_record starts from a record the caller supplies.
 * Data blocks are copied when set, so the caller's buffer is not needed after set_data returns.
 * free_data drops those copies and the nodes but leaves the other settings, so an object can be
 * filled again. The constructor already stores default versions and an all-zero distance table.
 */
#pragma once

#include "packer_types.h"
#include "thpix.h"
#include "thpix_settings.h"

#include <QByteArray>
#include <QList>
#include <QMetaEnum>
#include <QObject>
#include <QString>

#include <cstdint>

// The radiometric picture writer: collects what a picture carries, setting
// by setting, copies what was set into a Thpix_AllData_t record and has the
// coder embed it into a JPEG file.
//
// Setters return 0 when stored and -1 when refused; a refused value leaves
// its member unchanged. Multi-value setters test in argument order and stop
// at the first refusal, keeping what was stored before it.
class ThpixPacker : public QObject
{
    Q_OBJECT
public:
    // The values are the coder's own constants, so a checked int can be stored as it is.
    // cal_image_org_type answers with these values too.
    enum picture_type_e {
        NONE_OF_ALL = THPIX_PICTURE_NONE_OF_ALL,
        ONLY_IR = THPIX_PICTURE_ONLY_IR,
        ONLY_TEMP = THPIX_PICTURE_ONLY_TEMP,
        ONLY_VL = THPIX_PICTURE_ONLY_VL,
        IR_AND_TEMP = THPIX_PICTURE_IR_AND_TEMP,
        IR_AND_VL = THPIX_PICTURE_IR_AND_VL,
        TEMP_AND_VL = THPIX_PICTURE_TEMP_AND_VL,
        IR_AND_TEMP_AND_VL = THPIX_PICTURE_IR_AND_TEMP_AND_VL
    };
    // Q_ENUM puts the enumerators into staticMetaObject, where is_key looks them up by the
    // enumeration's name. Without it, or after a rename on one side only, set_picture_type would
    // refuse every value.
    Q_ENUM(picture_type_e)
    enum display_type_e {
        // set_display_type accepts exactly the values listed here; a new enumerator is accepted
        // without a change to the setter.
        DISPLAY_ONLY_IR = THPIX_DISPLAY_ONLY_IR,
        DISPLAY_ONLY_VL = THPIX_DISPLAY_ONLY_VL,
        DISPLAY_IR_AND_VL = THPIX_DISPLAY_IR_AND_VL
    };
    Q_ENUM(display_type_e)
    enum rotate_type_e {
        // set_rotate_type expects one of these constants and compares with nothing else, so
        // callers should pass the enumerator and not a number of their own.
        ROTATE_0 = THPIX_ROTATE_0,
        ROTATE_90 = THPIX_ROTATE_90,
        ROTATE_180 = THPIX_ROTATE_180,
        ROTATE_270 = THPIX_ROTATE_270
    };
    Q_ENUM(rotate_type_e)
    enum mir_flip_type_e {
        // As with the rotation, set_mir_flip_type checks against these keys.
        MIRFLP_ORIGIN = THPIX_MIRFLP_ORIGIN,
        MIRFLP_X = THPIX_MIRFLP_X,
        MIRFLP_Y = THPIX_MIRFLP_Y,
        MIRFLP_XY = THPIX_MIRFLP_XY
    };
    Q_ENUM(mir_flip_type_e)
    enum temp_unit_type_e {
        TEMP_UNIT_C = THPIX_TEMP_UNIT_C,
        TEMP_UNIT_K = THPIX_TEMP_UNIT_K,
        TEMP_UNIT_F = THPIX_TEMP_UNIT_F
    };
    Q_ENUM(temp_unit_type_e)
    enum temp_measure_shape_type_e {
        TM_SHAPE_POINT = THPIX_TM_SHAPE_POINT,
        TM_SHAPE_LINE = THPIX_TM_SHAPE_LINE,
        TM_SHAPE_RECTANGLE = THPIX_TM_SHAPE_RECTANGLE,
        TM_SHAPE_CIRCLE = THPIX_TM_SHAPE_CIRCLE
    };
    Q_ENUM(temp_measure_shape_type_e)

    ThpixPacker();
    ~ThpixPacker() override;

    // Image information and data blocks.
    int set_image_info(const QString& version);
    // Takes 1 to 8 characters. An empty sign is refused here, whereas set_image_params reads it as
    // "not given".
    int set_sign(const QString& sign);
    int set_picture_type(int type);
    int set_display_type(int type);
    int set_rotate_type(int type);
    int set_mir_flip_type(int type);
    // Every int is stored without a check; passing kUnsetInt puts the setting back to unset. The
    // same holds for set_cur_color.
    int set_org_color(int color);
    // Only 0 and 1 are accepted.
    int set_color_switchable(int switchable);
    int set_cur_color(int color);
    // Lets a caller change some settings and keep the rest: pass an empty text or kUnsetInt
    // (-2000) for each one to keep.
    int set_image_params(const QString& version, const QString& sign, int picture_type, int display_type,
                         int rotate, int mir_flip, int color_switchable, int cur_color, int org_color);
    // which: 0 infrared, 1 temperature, 2 visible light; size is the byte
    // count of the caller's buffer.
    int set_data(int which, const uchar* data, int width, int height, quint64 size, int format, int bit_num);
    // Fills whichever block it is given. A null block or null data is refused before the old copy
    // is touched, but a failed allocation comes after that copy is freed and leaves the block
    // reset. The size is not compared with width, height or bit_num, so data must really hold size
    // bytes.
    int set_data_block(PackerDataBlock* block, const uchar* data, int width, int height, quint64 size, int format,
                       int bit_num);

    // Factory temperature parameters.
    int set_factory_temp_params(uint ems, uint tau, uint ta, uint tu, uint dist);
    // Carries the four coefficients in addition to the five values of the overload above. They are
    // 64 bits wide here, while set_factory_coefficients takes plain ints.
    int set_factory_temp_params(const FactoryTempParams& params);
    int set_factory_coefficients(int a0, int b0, int a1, int b1);
    int set_factory_params(uint first, int second, int third);
    // No length goes with the pointer; reset_versions passes an array of kDistTableValues entries,
    // and other callers need to supply as many.
    int set_factory_distance_correct_table(const QString& version, const ushort* table);
    // The pointer comes without a length here too, so the caller has to know how many entries are
    // expected.
    int set_nuc_table(const ushort* table);
    int set_factory_tables(const QString& version, const ushort* dist_table, const ushort* nuc_table, uint first,
                           int second, int third);
    int set_factory_status(int gain, int env_correct, int dist_correct, int temp_map);
    int set_fact_status_gain(uint flag);
    int set_fact_status_env_correct(uint flag);
    int set_fact_status_dist_correct(uint flag);
    int set_fact_status_temp_map(uint flag);
    int set_fact_rel_sensor_temp(uint value);
    int set_fact_rel_shutter_temp(uint value);
    int set_fact_rel_lens_temp(uint value);
    int set_fact_rel_temps(int sensor, int shutter, int lens);

    // User measurement parameters.
    int set_env_params(float env_temp, float dist, float ems, float hum, float ref_temp);
    int set_env_temp(float value);
    int set_ref_temp(float value);
    int set_dist(float value);
    int set_ems(float value);
    int set_hum(float value);
    int set_temp_display_params(int temp_unit, int center, int max, int min);
    int set_temp_unit(int unit);
    int set_center_temp(int flag);
    int set_max_temp(int flag);
    int set_min_temp(int flag);

    // Mixing parameters, isotherm and colour bar, instrument information.
    // The correction block holds 216 bytes; n outside 0..216 is refused.
    int set_mix_params(int mix_type, float ratio, float offset, const void* correction, int n);
    int set_correction_asix(const void* data, int n);
    int set_mix_type(int type);
    int set_fusion_intensity_ratio(float ratio);
    int set_offset_adjustment(float offset);
    int set_mix_product_type(quint8 type);
    int set_fusion_width(quint16 width);
    int set_fusion_height(quint16 height);
    int set_isotherm_colorbar(float isothermal_max, float isothermal_min, float chroma_bar_max,
                              float chroma_bar_min);
    int set_isothermal_max(float value);
    int set_isothermal_min(float value);
    int set_chroma_bar_max(float value);
    int set_chroma_bar_min(float value);
    int set_ins_info(quint8 work_mode, quint32 integral_time, quint32 integral_time_hdr, quint8 gain_state,
                     quint8 temp_control_enable, float current_device_temp);
    int set_work_mode(quint8 mode);
    int set_integral_time(quint32 time);
    int set_integral_time_hdr(quint32 time);
    int set_gain_state(quint8 state);
    int set_temp_control_enable(quint8 enable);
    int set_current_device_temp(float temp);

    // Camera descriptions.
    int set_ir_camera_info(const QByteArray& manufacturer, const QByteArray& desc, const QByteArray& pn,
                           const QByteArray& sn, const QByteArray& fw_version, float aperture_value, float focal_len);
    int set_vl_camera_info(const QByteArray& manufacturer, const QByteArray& desc, const QByteArray& pn,
                           const QByteArray& sn, const QByteArray& fw_version, float aperture_value, float focal_len);
    // A default CameraInfo has empty texts and both floats at kUnsetFloat, so a caller can fill in
    // just the fields it knows.
    int set_ir_camera_info(const CameraInfo& info);
    int set_vl_camera_info(const CameraInfo& info);
    int set_camera_info(int which, const CameraInfo& info);
    int set_ir_manufacturer(const QByteArray& text);
    int set_ir_desc(const QByteArray& text);
    int set_ir_pn(const QByteArray& text);
    int set_ir_sn(const QByteArray& text);
    int set_ir_fw_version(const QByteArray& text);
    int set_vl_manufacturer(const QByteArray& text);
    int set_vl_desc(const QByteArray& text);
    int set_vl_pn(const QByteArray& text);
    int set_vl_sn(const QByteArray& text);
    int set_vl_fw_version(const QByteArray& text);
    int set_ir_aperture_value(float value);
    int set_ir_focal_len(float value);
    int set_vl_aperture_value(float value);
    int set_vl_focal_len(float value);

    // Measurement shapes: four lists (points, lines, rectangles, circles)
    // and the shape count, which starts unset.
    int insert_temp_measure_shape_info(int type, int x1, int y1, int x2, int y2, float dist, float ems,
                                       float ref_temp, float max_temp, float min_temp, float avg_temp, int max_pos,
                                       int min_pos, const QString& label);
    // Differs from the overload above by the leading index alone, so the number of arguments
    // selects the form. The positions follow PackerShape's packing: x = 10 and y = 2 give 2 *
    // 65536 + 10 = 131082.
    int insert_temp_measure_shape_info(int index, int type, int x1, int y1, int x2, int y2, float dist, float ems,
                                       float ref_temp, float max_temp, float min_temp, float avg_temp, int max_pos,
                                       int min_pos, const QString& label);
    // A point has a single coordinate pair, so x2 and y2 are missing from this signature.
    int insert_point_info(int x1, int y1, float dist, float ems, float ref_temp, float max_temp, float min_temp,
                          float avg_temp, int max_pos, int min_pos, const QString& label);
    int insert_point_info(int index, int x1, int y1, float dist, float ems, float ref_temp, float max_temp,
                          float min_temp, float avg_temp, int max_pos, int min_pos, const QString& label);
    int insert_line_info(int x1, int y1, int x2, int y2, float dist, float ems, float ref_temp, float max_temp,
                         float min_temp, float avg_temp, int max_pos, int min_pos, const QString& label);
    int insert_line_info(int index, int x1, int y1, int x2, int y2, float dist, float ems, float ref_temp,
                         float max_temp, float min_temp, float avg_temp, int max_pos, int min_pos,
                         const QString& label);
    int insert_rectangle_info(int x1, int y1, int x2, int y2, float dist, float ems, float ref_temp, float max_temp,
                              float min_temp, float avg_temp, int max_pos, int min_pos, const QString& label);
    int insert_rectangle_info(int index, int x1, int y1, int x2, int y2, float dist, float ems, float ref_temp,
                              float max_temp, float min_temp, float avg_temp, int max_pos, int min_pos,
                              const QString& label);
    // A circle is passed as two coordinate pairs, just like a rectangle, and not as a centre and a
    // radius.
    int insert_circle_info(int x1, int y1, int x2, int y2, float dist, float ems, float ref_temp, float max_temp,
                           float min_temp, float avg_temp, int max_pos, int min_pos, const QString& label);
    int insert_circle_info(int index, int x1, int y1, int x2, int y2, float dist, float ems, float ref_temp,
                           float max_temp, float min_temp, float avg_temp, int max_pos, int min_pos,
                           const QString& label);
    // items must point to at least count shapes, since the length is known only from count.
    int set_temp_measure_shape_list(const PackerShape* items, int count);
    int remove_temp_measure_shape_info(int type, int index);
    int remove_point_info(int index);
    int remove_line_info(int index);
    int remove_rectangle_info(int index);
    int remove_circle_info(int index);
    void clear_temp_measure_shape_info();
    void clear_point_info();
    void clear_line_info();
    void clear_rectangle_info();
    void clear_circle_info();
    bool contains_temp_measure_shape_info(int type, const PackerShape* shape) const;
    // Before the count is first set this returns the unset marker, not 0, so test for it before
    // using the result as a number of shapes.
    int shape_count() const { return settings.shape_count; }

    // Records.
    static int cal_image_org_type(const Thpix_AllData_t* record);
    // Frees the three data copies and the node array and returns the block
    // descriptions to their unset markers.
    void free_data();
    // Gives the record default values and a one-byte infrared block. The old shape list is freed,
    // but the three data pointers are overwritten, so blocks the record owns have to be released
    // by the caller first.
    void init_record(Thpix_AllData_t* record);
    // Makes a deep copy: dst gets its own data blocks and shape nodes and has to free them itself.
    // Whatever dst owned before is overwritten without being freed, so release it first. Null
    // arguments and copying a record onto itself do nothing.
    void copy_record(const Thpix_AllData_t* src, Thpix_AllData_t* dst);
    void reset_versions();
    // Needs no object and works with any QMetaEnum, not just those of this class.
    static bool is_enum_value(int value, const QMetaEnum& meta_enum);

    // Packing. pack and pack_record answer 0 written, -1 no record, -2 the
    // coder failed, -3 the file could not be read or written (it then keeps
    // its old content).
    int pack(const QString& path);
    int pack_record(const QString& path, const Thpix_AllData_t* record);
    bool write_thpix_data_for_pack(Thpix_AllData_t* record);
    void build_shape_list(temp_measure_shape_info_t** head, quint16 count);
    static void write_version(const QString& text, quint8* bytes);
    // Unlike write_label and write_text it takes no size, so the field passed in must have the
    // length the function expects.
    static void write_data(const QString& text, char* field);
    static void write_camera_info(const CameraInfo& source, camera_info_t* target);
    static void write_label(const QString& text, char* buffer, int n);
    static void write_text(const QByteArray& text, char* buffer, int n);

private:
    // enum_name is the bare name without the class, for example "rotate_type_e".
    static bool is_key(const char* enum_name, int value);
    QList<PackerShape>* list_of(int type);
    void clear_list(QList<PackerShape>& list);
    // Takes the record as const, so the caller's record is not changed through this pointer.
    int pack_file(const QString& path, const Thpix_AllData_t* record);
    // Works on the linked list inside a record, whose nodes copy_record allocates with malloc; the
    // PackerShape lists are separate.
    static void free_shape_list(temp_measure_shape_info_t* head);
    static void release_blocks_and_nodes(Thpix_AllData_t* record);
    void write_image_section(Thpix_AllData_t* record);
    void write_factory_section(Thpix_AllData_t* record);
    void write_user_section(Thpix_AllData_t* record);
    void write_mix_section(Thpix_AllData_t* record);
    void write_ins_and_colorbar_sections(Thpix_AllData_t* record);

    // Holds the image settings, the three data blocks, the shape nodes and the shape count. The
    // members below it are separate, and free_data does not reset them.
    ThpixSettings settings;
    // -2000 is exact in a float, so a plain equality test against the marker is reliable.
    float isothermal_max = kUnsetFloat;
    float isothermal_min = kUnsetFloat;
    float chroma_bar_max = kUnsetFloat;
    float chroma_bar_min = kUnsetFloat;
    // For the byte settings 255 is the marker, so a stored 255 cannot be told from an unset value.
    uint8_t work_mode = kUnsetByte;
    // The marker is 255 here as well, although the type is 32 bits wide; a time of 255 reads as
    // unset.
    uint32_t integral_time = kUnsetTime;
    uint32_t integral_time_hdr = kUnsetTime;
    uint8_t gain_state = kUnsetByte;
    uint8_t temp_control_enable = kUnsetByte;
    float current_device_temp = kUnsetFloat;
    // Starts as zeros and, unlike its neighbours, has no unset marker.
    uint8_t ins_reserve[17] = {};
    // Both cameras use the same structure but are stored apart, so setting one leaves the other
    // unchanged.
    CameraInfo ir_camera;
    CameraInfo vl_camera;
};

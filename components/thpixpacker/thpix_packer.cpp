// ThpixPacker: construction, image information, data blocks and records.

#include "thpix_packer.h"

#include "logger.h"
#include "thpix_report.h"
#include "thpix_version.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* const kDefaultVersion = "0.2.1.0";
const char* const kDefaultFactoryVersion = "0.1.0.1";

} // namespace

ThpixPacker::ThpixPacker() : QObject(nullptr)
{
    thpix_log_register(THPIX_LOG_DEBUG);
    reset_versions();
}

// The data copies need no code here: each PackerDataBlock in settings frees its own bytes.
ThpixPacker::~ThpixPacker() = default;

// Uses the ordinary setters, so the default texts pass the same checks as a caller's. If the image
// version is refused, the factory version and table are left alone.
void ThpixPacker::reset_versions()
{
    const int rst = set_image_info(kDefaultVersion);
    if (rst != 0) {
        report_both("error", "set_image_info fail:%d", rst);
        return;
    }
    static const ushort zeros[kDistTableValues] = {};
    const int table_rst = set_factory_distance_correct_table(kDefaultFactoryVersion, zeros);
    if (table_rst != 0)
        report_both("error", "set_factory_distance_correct_table fail:%d", table_rst);
}

bool ThpixPacker::is_enum_value(int value, const QMetaEnum& meta_enum)
{
    // Compares with each declared key instead of a range, so numbers in gaps between enumerators
    // are refused.
    for (int i = 0; i < meta_enum.keyCount(); ++i) {
        if (meta_enum.value(i) == value)
            return true;
    }
    return false;
}

// The name must match a Q_ENUM exactly. An unknown name gives an enumerator without keys, and then
// no value is accepted.
bool ThpixPacker::is_key(const char* enum_name, int value)
{
    const QMetaObject& meta = staticMetaObject;
    return is_enum_value(value, meta.enumerator(meta.indexOfEnumerator(enum_name)));
}

int ThpixPacker::set_image_info(const QString& version)
{
    if (!is_version_text(version))
        return -1;
    settings.version = version;
    return 0;
}

int ThpixPacker::set_sign(const QString& sign)
{
    // The limit matches the eight bytes that init_record writes into thpix_sign.
    if (sign.isEmpty() || sign.size() > 8)
        return -1;
    settings.sign = sign;
    return 0;
}

int ThpixPacker::set_picture_type(int type)
{
    if (!is_key("picture_type_e", type))
        return -1;
    settings.picture_type = type;
    return 0;
}

int ThpixPacker::set_display_type(int type)
{
    if (!is_key("display_type_e", type))
        return -1;
    settings.display_type = type;
    return 0;
}

int ThpixPacker::set_rotate_type(int type)
{
    if (!is_key("rotate_type_e", type))
        return -1;
    settings.rotate = type;
    return 0;
}

int ThpixPacker::set_mir_flip_type(int type)
{
    if (!is_key("mir_flip_type_e", type))
        return -1;
    settings.mir_flip = type;
    return 0;
}

int ThpixPacker::set_org_color(int color)
{
    settings.org_color = color;
    return 0;
}

int ThpixPacker::set_color_switchable(int switchable)
{
    if (switchable != 0 && switchable != 1)
        return -1;
    settings.color_switchable = switchable;
    return 0;
}

int ThpixPacker::set_cur_color(int color)
{
    settings.cur_color = color;
    return 0;
}

int ThpixPacker::set_image_params(const QString& version, const QString& sign, int picture_type, int display_type,
                                  int rotate, int mir_flip, int color_switchable, int cur_color, int org_color)
{
    // An empty text or kUnsetInt means "not given" and leaves the stored value as it is. With a
    // valid version and a nine-character sign, the version is stored, the sign is refused and the
    // later arguments are not looked at.
    if (!version.isEmpty() && set_image_info(version) != 0)
        return -1;
    if (!sign.isEmpty() && set_sign(sign) != 0)
        return -1;
    if (picture_type != kUnsetInt && set_picture_type(picture_type) != 0)
        return -1;
    if (display_type != kUnsetInt && set_display_type(display_type) != 0)
        return -1;
    if (rotate != kUnsetInt && set_rotate_type(rotate) != 0)
        return -1;
    if (mir_flip != kUnsetInt && set_mir_flip_type(mir_flip) != 0)
        return -1;
    if (color_switchable != kUnsetInt && set_color_switchable(color_switchable) != 0)
        return -1;
    if (cur_color != kUnsetInt)
        set_cur_color(cur_color);
    if (org_color != kUnsetInt)
        set_org_color(org_color);
    return 0;
}

int ThpixPacker::set_data(int which, const uchar* data, int width, int height, quint64 size, int format,
                          int bit_num)
{
    // An index outside 0..2 stores nothing and is answered with 0, not with the -1 of refused
    // arguments.
    if (which < 0 || which > 2)
        return 0;
    if (!data || width <= 0 || height <= 0)
        return -1;
    return set_data_block(&settings.blocks[which], data, width, height, size, format, bit_num);
}

int ThpixPacker::set_data_block(PackerDataBlock* block, const uchar* data, int width, int height, quint64 size,
                                int format, int bit_num)
{
    if (!block || !data)
        return -1;
    // The old copy goes first, so data must not point into this block's own bytes.
    block->release();
    block->size = size;
    block->format = format;
    block->width = width;
    block->height = height;
    block->bit_num = bit_num;
    // With no pixels or no bytes only the description is kept, and holds_copy stays false. The
    // product is taken in 64 bits because 65536 x 65536 does not fit an int.
    if (qint64(width) * height == 0 || size == 0)
        return 0;
    // Where size_t has 32 bits, a larger size would be cut by the cast and the buffer would come
    // out too small.
    block->data = size <= SIZE_MAX ? static_cast<uchar*>(std::malloc(size_t(size))) : nullptr;
    if (!block->data) {
        // No description without its bytes: it would be packed as a block.
        block->reset();
        return -1;
    }
    std::memcpy(block->data, data, size_t(size));
    return 0;
}

// Derives the type from the three sizes alone; the data pointers are not looked at. A mismatch
// with image_org_type is logged, but the record keeps its value and the derived type is returned.
int ThpixPacker::cal_image_org_type(const Thpix_AllData_t* record)
{
    if (!record) {
        write_log("error", "parameter is a null pointer" ZQ_LOG_WHERE_FMT,
                  ZQ_LOG_WHERE("ThpixPacker::cal_image_org_type"));
        return 0;
    }
    const bool ir = record->ir_data_size != 0;
    const bool temp = record->temp_data_size != 0;
    const bool vl = record->vl_data_size != 0;
    int type = NONE_OF_ALL;
    // The widest combination is tested first, since the pair and single tests would also match it.
    // With ir_data_size 0 and the other two set, the result is TEMP_AND_VL.
    if (ir && temp && vl)
        type = IR_AND_TEMP_AND_VL;
    else if (temp && vl)
        type = TEMP_AND_VL;
    else if (ir && vl)
        type = IR_AND_VL;
    else if (ir && temp)
        type = IR_AND_TEMP;
    else if (vl)
        type = ONLY_VL;
    else if (temp)
        type = ONLY_TEMP;
    else if (ir)
        type = ONLY_IR;
    report_both("debug", "ThpixPacker::cal_image_org_type: %d", type);
    if (type != record->image_org_type)
        write_log("error", "image_org_type is unmatched with the actual original data!" ZQ_LOG_WHERE_FMT,
                  ZQ_LOG_WHERE("ThpixPacker::cal_image_org_type"));
    return type;
}

void ThpixPacker::free_data()
{
    for (PackerDataBlock& block : settings.blocks)
        block.reset();
    settings.node_array.clear();
    // clear alone may keep the capacity, so the memory is given back explicitly.
    settings.node_array.shrink_to_fit();
}

void ThpixPacker::init_record(Thpix_AllData_t* record)
{
    if (!record)
        return;
    // The list must be freed before memset wipes its head pointer. The record therefore has to
    // arrive zeroed or properly filled, as a stray pointer would be followed here.
    free_shape_list(record->temp_measure_shape_info);
    std::memset(record, 0, sizeof *record);
    record->image_org_type = ONLY_IR;
    // One zero byte stands in for the image, so the sizes agree with ONLY_IR when
    // cal_image_org_type checks them.
    record->ir_data = static_cast<uint8_t*>(std::calloc(1, 1));
    if (record->ir_data)
        record->ir_data_size = 1;
    else
        report_both("error", "there is no more space!\n");
    record->fact_status_gain = 1;
    record->fact_status_env_correct = 1;
    record->fact_status_dist_correct = 1;
    record->fact_status_temp_map = 1;
    record->env_temp = 25.0f;
    record->dist = 5.0f;
    record->ems = 0.95f;
    record->hum = 0.5f;
    record->ref_temp = 25.0f;
    std::memcpy(record->thpix_sign, "THPIX\0\0\0", 8);
}

namespace {

// Null data or size 0 gives null without a log line; only a failed allocation is logged. The
// caller then zeroes the matching size, so a record never pairs a size with a null pointer.
uint8_t* copy_block(const uint8_t* data, uint64_t size)
{
    if (!data || size == 0 || size > SIZE_MAX)
        return nullptr;
    auto* copy = static_cast<uint8_t*>(std::malloc(size_t(size)));
    if (copy)
        std::memcpy(copy, data, size_t(size));
    else
        report_both("error", "there is no more space!\n");
    return copy;
}

} // namespace

void ThpixPacker::copy_record(const Thpix_AllData_t* src, Thpix_AllData_t* dst)
{
    if (!src || !dst || src == dst)
        return;
    // Every section but APP7 and APP8 (662 .. 725) is taken over.
    const size_t ins_begin = offsetof(Thpix_AllData_t, work_mode);
    // The range between the two offsets keeps the values dst already had. This depends on the
    // member order of Thpix_AllData_t: a member moved across either mark changes whether it is
    // copied.
    const size_t colorbar_end = offsetof(Thpix_AllData_t, ir_camera_info);
    std::memcpy(dst, src, ins_begin);
    std::memcpy(reinterpret_cast<char*>(dst) + colorbar_end, reinterpret_cast<const char*>(src) + colorbar_end,
                sizeof *dst - colorbar_end);

    // The memcpy left src's pointers in dst. Each is replaced by a separate copy, or by null, so
    // that freeing one record does not touch the other.
    dst->ir_data = copy_block(src->ir_data, src->ir_data_size);
    if (!dst->ir_data)
        dst->ir_data_size = 0;
    dst->temp_data = copy_block(src->temp_data, src->temp_data_size);
    if (!dst->temp_data)
        dst->temp_data_size = 0;
    dst->vl_data = copy_block(src->vl_data, src->vl_data_size);
    if (!dst->vl_data)
        dst->vl_data_size = 0;

    dst->temp_measure_shape_info = nullptr;
    temp_measure_shape_info_t* tail = nullptr;
    uint16_t copied = 0;
    // Both the list's end and temp_measure_num stop the loop: a count of 5 with only 3 nodes
    // copies 3.
    for (const temp_measure_shape_info_t* node = src->temp_measure_shape_info;
         node && copied < src->temp_measure_num; node = node->next) {
        auto* copy = static_cast<temp_measure_shape_info_t*>(std::malloc(sizeof(temp_measure_shape_info_t)));
        if (!copy) {
            report_both("error", "there is no more space!\n");
            break;
        }
        std::memcpy(copy, node, sizeof *copy);
        // The copied next still points into src's list; clearing it at once keeps dst's list ended
        // even if the next allocation fails.
        copy->next = nullptr;
        if (tail)
            tail->next = copy;
        else
            dst->temp_measure_shape_info = copy;
        tail = copy;
        ++copied;
    }
    // Counts the nodes really copied, so it agrees with the list after an early stop too.
    dst->temp_measure_num = copied;
}

// The opened picture's record written to the debug output, section by section.
#include "transfer.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

namespace {

// Reads up to the first zero byte or the end of the field, so a field filled to its last byte
// needs no terminator: four letters in a char[4] give four letters.
QString text_of(const char* field, size_t size) { return QString::fromUtf8(field, int(qstrnlen(field, uint(size)))); }

// Joins at most shown values with spaces: length 3 with shown 4 gives three, length 1000 with
// shown 10 gives ten. A null table gives an empty text whatever its length says.
template <typename T>
QString first_values(const T* values, uint32_t length, uint32_t shown)
{
    QStringList parts;
    for (uint32_t i = 0; values && i < std::min(length, shown); ++i)
        parts << QString::number(values[i]);
    return parts.join(' ');
}

void print_camera(const char* which, const camera_info_t& c)
{
    // sizeof yields the capacity of each text because the members are arrays; with a pointer
    // member it would give the pointer's size and cut the text.
    qDebug().noquote() << which << "manufacturer" << text_of(c.manufacturer, sizeof c.manufacturer) << "desc"
                       << text_of(c.desc, sizeof c.desc) << "pn" << text_of(c.pn, sizeof c.pn) << "sn"
                       << text_of(c.sn, sizeof c.sn) << "fw" << text_of(c.fw_version, sizeof c.fw_version)
                       << "aperture" << c.aperture_value << "focal length" << c.focal_len;
}

} // namespace

// openfile calls this after the new record is in place, since it reads the member and not the
// record just read. It takes no lock: the record is replaced on the same thread.
void Transfer::print_picture_info()
{
    const Thpix_AllData_t& r = picture;
    // QDebug puts quotes around a QString and escapes non-ASCII characters; noquote turns that
    // off, so lines with texts use it and purely numeric ones do without.
    qDebug().noquote() << "---------------APP2---------------------";
    // Each arg fills the lowest-numbered marker left, so the order of the calls sets the order of
    // the parts: 1, 2, 0, 3 prints as 1.2.0.3.
    qDebug().noquote() << "version" << QString("%1.%2.%3.%4").arg(r.thpix_version[0]).arg(r.thpix_version[1])
                                           .arg(r.thpix_version[2]).arg(r.thpix_version[3])
                       << "sign" << text_of(r.thpix_sign, sizeof r.thpix_sign);
    qDebug() << "image type" << r.image_org_type << "display type" << r.image_disp_type << "rotate"
             << r.image_rotate << "mirror/flip" << r.image_mir_flip;
    qDebug() << "org color" << r.image_org_color << "color switchable" << r.image_color_switchable << "cur color"
             << r.image_cur_color;
    // The ir, temp and vl lines share one order: size in bytes, format, width, height, bit number.
    // A size of 0 means that replay treats the block as absent.
    qDebug() << "ir" << qulonglong(r.ir_data_size) << r.ir_data_format << r.ir_width << r.ir_height << r.ir_bit_num;
    qDebug() << "temp" << qulonglong(r.temp_data_size) << r.temp_data_format << r.temp_width << r.temp_height
             << r.temp_bit_num;
    qDebug() << "vl" << qulonglong(r.vl_data_size) << r.vl_data_format << r.vl_width << r.vl_height << r.vl_bit_num;

    qDebug().noquote() << "---------------APP4---------------------";
    qDebug() << "ems" << r.fact_ems << "tau" << r.fact_tau << "ta" << r.fact_ta << "tu" << r.fact_tu << "dist"
             << r.fact_dist;
    qDebug() << "a0" << r.fact_a0 << "b0" << r.fact_b0 << "a1" << r.fact_a1 << "b1" << r.fact_b1 << "p"
             << r.fact_p[0] << r.fact_p[1] << r.fact_p[2];
    qDebug() << "sensor" << r.fact_rel_sensor_temp << "shutter" << r.fact_rel_shutter_temp << "lens"
             << r.fact_rel_lens_temp;
    qDebug() << "status gain" << r.fact_status_gain << "env correct" << r.fact_status_env_correct
             << "dist correct" << r.fact_status_dist_correct << "temp map" << r.fact_status_temp_map;
    // The full length is printed ahead of the values, so a table cut to its first four entries can
    // still be told from a short one.
    qDebug().noquote() << "dist table length" << r.dist_table_length
                       << first_values(r.dist_table, r.dist_table_length, 4);
    qDebug().noquote() << "nuc table length" << r.nuc_t_table_length
                       << first_values(r.nuc_t_table, r.nuc_t_table_length, 10);

    qDebug().noquote() << "---------------APP5---------------------";
    qDebug() << "env temp" << r.env_temp << "dist" << r.dist << "ems" << r.ems << "hum" << r.hum << "ref temp"
             << r.ref_temp;
    qDebug() << "unit" << r.temp_unit << "center" << r.center_temp << "max" << r.max_temp << "min" << r.min_temp
             << "shapes" << r.temp_measure_num;
    const temp_measure_shape_info_t* node = r.temp_measure_shape_info;
    // Stops at the count or at a null node, like the walks that edit the list. For an arc from
    // add_shape the third coordinate is the radius and the fourth is 0; a point has 0 in both.
    for (int i = 0; node && i < r.temp_measure_num; ++i, node = node->next)
        qDebug().noquote() << "shape" << i << node->type << text_of(node->label, sizeof node->label) << node->x1
                           << node->y1 << node->x2_or_r1 << node->y2_or_r2 << node->dist << node->ems
                           << node->ref_temp << node->max_temp << node->min_temp << node->avg_temp
                           << node->max_temp_x << node->max_temp_y << node->min_temp_x << node->min_temp_y;

    qDebug().noquote() << "---------------APP6---------------------";
    // first_values takes a pointer to float, and a field inside the packed record may not be
    // aligned for that. The local copy is; the tables above need none, as the record holds just
    // their pointers.
    float correction[5];
    std::memcpy(correction, r.correction_asix, sizeof correction);
    qDebug().noquote() << "mix type" << r.mix_type << "intensity ratio" << r.fusion_intensity_ratio << "offset"
                       << r.offset_adjustment << "correction" << first_values(correction, 5, 5)
                       << "product type" << r.mix_product_type << "fusion size" << r.fusion_width
                       << r.fusion_height;

    qDebug().noquote() << "---------------APP7---------------------";
    qDebug() << "work mode" << r.work_mode << "integral time" << r.integral_time << r.integral_time_hdr << "gain"
             << r.gain_state << "temp control" << r.temp_control_enable << "device temp" << r.current_device_temp;

    qDebug().noquote() << "---------------APP8---------------------";
    qDebug() << "isotherm" << r.isothermal_min << r.isothermal_max << "colour bar" << r.chroma_bar_min
             << r.chroma_bar_max;

    qDebug().noquote() << "---------------APP9---------------------";
    // Both lines come from one helper and differ in layout by the label alone.
    print_camera("ir camera", r.ir_camera_info);
    print_camera("vl camera", r.vl_camera_info);
}

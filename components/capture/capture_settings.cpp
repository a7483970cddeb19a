/*
 * Fills a packer with a frame's pixel blocks and with what is recorded beside them: fixed
 * settings, the camera description and the measurement shapes. set_capture_frame() begins by
 * freeing the packer's data, shapes included, so the shapes have to be copied after it to be part
 * of the picture. The source record supplies the shapes and the orientation, the frame supplies
 * the pixels and palette.
 */
#include "capture_settings.h"

#include "thpix_packer.h"

#include <QDebug>

#include <cstring>
#include <vector>

namespace {

// x takes the low 16 bits and y the high 16: x = 3, y = 2 gives 2 × 65536 + 3 = 131075.
int packed_position(uint16_t x, uint16_t y) { return int(uint32_t(x) | uint32_t(y) << 16); }

// The fraction is cut off, not rounded: 0 gives 273 and 25 gives 298.
uint kelvin(uint16_t celsius) { return uint(int(celsius + 273.15)); }

} // namespace

void copy_record_shapes(ThpixPacker& packer, const Thpix_AllData_t& source)
{
    packer.clear_temp_measure_shape_info();
    const temp_measure_shape_info_t* node = source.temp_measure_shape_info;
    // Stops at the record's count or at the end of the list, whichever comes first.
    for (int i = 0; node && i < source.temp_measure_num; ++i, node = node->next) {
        // A label may fill its array without a terminating zero, so the search for its end is
        // bounded by the array size.
        const QString label = QString::fromUtf8(node->label, int(strnlen(node->label, sizeof node->label)));
        packer.insert_temp_measure_shape_info(node->type, node->x1, node->y1, node->x2_or_r1, node->y2_or_r2,
                                              node->dist, node->ems, node->ref_temp, node->max_temp,
                                              node->min_temp, node->avg_temp,
                                              packed_position(node->max_temp_x, node->max_temp_y),
                                              packed_position(node->min_temp_x, node->min_temp_y), label);
    }
}

void set_fixed_capture_settings(ThpixPacker& packer, const capture_camera_t& camera, const Thpix_AllData_t& source)
{
    // Static, so the zero tables are built once and the pointers passed on below stay valid after
    // the function returns.
    static const std::vector<ushort> dist_table(kDistTableValues, 0);
    static const std::vector<ushort> nuc_table(kNucTableValues, 0);
    static const uint8_t correction[kCorrectionBytes] = {};

    const factory_temp_values_t& f = camera.factory;
    // Emissivity, transmittance and distance are passed multiplied by 128, a stored 2 becoming
    // 256; the two temperatures go in as whole kelvins.
    packer.set_factory_temp_params(uint(f.emissivity) * 128, uint(f.transmittance) * 128, kelvin(f.ambient),
                                   kelvin(f.reflected), uint(f.distance) * 128);
    packer.set_factory_coefficients(790, -4444, 6, -2222);
    qDebug() << "first time to set dist table and nuc table";
    packer.set_factory_tables(QStringLiteral("0.1.0.1"), dist_table.data(), nuc_table.data(), 19, 125, 114);
    packer.set_factory_status(camera.gain, 0, 1, 1);
    copy_record_shapes(packer, source);
    packer.set_env_params(26.0f, 6.0f, 0.95f, 0.5f, 25.0f);
    packer.set_temp_display_params(ThpixPacker::TEMP_UNIT_C, 1, 1, 0);
    packer.set_mix_params(3, 1.0f, 1.0f, correction, kCorrectionBytes);
    packer.set_mix_product_type(1);
    packer.set_fusion_width(256);
    packer.set_fusion_height(192);
    packer.set_isotherm_colorbar(80.0f, -10.0f, 80.1f, -10.2f);
    packer.set_ir_camera_info("kestrovan", "Z7", camera.pn.toLatin1(), camera.sn.toLatin1(), camera.fw.toLatin1(),
                              1.1f, 3.2f);
}

void set_capture_frame(ThpixPacker& packer, const capture_frame_t& frame, const Thpix_AllData_t& source)
{
    // A width or height of zero or less gives 0 pixels, which leads to an empty infrared block and
    // no temperature part.
    const int pixels = frame.width > 0 && frame.height > 0 ? frame.width * frame.height : 0;
    // Nothing of an earlier picture stays in the writer: a stream without a
    // temperature part packs its infrared block alone.
    packer.free_data();
    // The temperature part has two bytes per pixel, so 256 × 192 needs 98304 bytes. A shorter one
    // is left out, since set_data() is told the full size.
    const bool with_temp = pixels > 0 && frame.temp.size() >= 2 * qint64(pixels);
    packer.set_picture_type(with_temp ? ThpixPacker::IR_AND_TEMP : ThpixPacker::ONLY_IR);
    if (with_temp)
        packer.set_data(1, reinterpret_cast<const uchar*>(frame.temp.constData()), frame.width, frame.height,
                        quint64(2 * pixels), THPIX_FORMAT_Y14, 16);
    packer.set_rotate_type(source.image_rotate);
    packer.set_mir_flip_type(source.image_mir_flip);
    packer.set_cur_color(frame.palette);
    // The block is declared as twice the grey pixels: the grey pixels, then
    // zeros, whatever the hand-off holds beyond them.
    QByteArray ir(2 * pixels, '\0');
    // Copies at most one byte per pixel: a short hand-off leaves zeros behind it, a longer one is
    // cut at the pixel count.
    std::memcpy(ir.data(), frame.grey.constData(), size_t(qBound(0, int(frame.grey.size()), pixels)));
    packer.set_data(0, reinterpret_cast<const uchar*>(ir.constData()), frame.width, frame.height,
                    quint64(ir.size()), THPIX_FORMAT_Y8, 8);
}

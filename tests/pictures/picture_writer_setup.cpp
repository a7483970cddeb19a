/*
 * Fills a picture writer with fixed, repeatable values so that a packed file can be compared field
 * for field with what went in. It first builds patterns for three image blocks, two tables and a
 * correction list, then hands their addresses and the plain settings to the writer. The buffers
 * have static storage, so they stay valid after the function returns and a test can pack later.
 * Writers loaded one after another share these buffers, and each call refills them with the same
 * values.
 */
#include "picture_writer_setup.h"

#include "thpix_packer.h"

#include <vector>

void load_every_setting(ThpixPacker& p)
{
    const int w = 256;
    const int h = 192;
    static std::vector<uchar> grey, temp, vl;
    static std::vector<ushort> dist_table(3584), nuc_table(32768);
    static std::vector<uchar> correction(216);
    grey.resize(size_t(w * h * 2));
    temp.resize(size_t(w * h * 2));
    vl.resize(size_t(64 * 48 * 3));
    // The block is 256 x 192 x 2 = 98304 bytes: the first 49152 get the pattern, the second half
    // is zero.
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = i < size_t(w * h) ? uchar(i * 7) : 0;
    for (size_t i = 0; i < temp.size(); ++i)
        temp[i] = uchar(i * 13 + 1);
    for (size_t i = 0; i < vl.size(); ++i)
        vl[i] = uchar(i * 5 + 3);
    for (size_t i = 0; i < dist_table.size(); ++i)
        dist_table[i] = ushort(i * 3);
    for (size_t i = 0; i < nuc_table.size(); ++i)
        nuc_table[i] = ushort(65535 - i);
    for (size_t i = 0; i < correction.size(); ++i)
        correction[i] = uchar(i);

    p.set_image_params("0.2.1.0", "ZQSIGN", ThpixPacker::IR_AND_TEMP_AND_VL, 2, 1, 3, 1, 300, 12);
    p.set_data(0, grey.data(), w, h, grey.size(), 5, 8);
    p.set_data(1, temp.data(), w, h, temp.size(), 8, 16);
    p.set_data(2, vl.data(), 64, 48, vl.size(), 4, 8);
    p.set_factory_temp_params(FactoryTempParams{100, 101, 273, 300, 640, 790, -4444, 6, -2222});
    p.set_factory_tables("0.1.0.1", dist_table.data(), nuc_table.data(), 19, 125, 114);
    p.set_factory_status(1, 0, 1, 1);
    p.set_fact_rel_temps(100, 200, 300);
    p.set_env_params(26.0f, 6.0f, 0.95f, 0.5f, 25.0f);
    p.set_temp_display_params(0, 1, 1, 0);
    p.insert_point_info(10, 20, 1.0f, 0.95f, 25.0f, 0.0f, 0.0f, 31.5f, 0, 0, QString::fromUtf8("点"));
    p.insert_line_info(1, 2, 200, 150, 2.0f, 0.9f, 24.0f, 40.0f, 20.0f, 30.0f, 0x00300020, 0x00050004,
                       QString::fromUtf8("线"));
    // The label is longer than its field on purpose: the round-trip test expects "a rectangle
    // labe", its first 16 characters, in the third shape node.
    p.insert_rectangle_info(5, 6, 70, 80, 3.0f, 0.8f, 23.0f, 41.0f, 21.0f, 31.0f, 0x00100010, 0x00200020,
                            "a rectangle label longer than sixteen");
    p.insert_circle_info(128, 96, 30, 0, 4.0f, 0.7f, 22.0f, 42.0f, 22.0f, 32.0f, 0x00600080, 0x00500070,
                         QString::fromUtf8("圆"));
    p.set_mix_params(3, 1.0f, 1.0f, correction.data(), int(correction.size()));
    p.set_mix_product_type(1);
    p.set_fusion_width(256);
    p.set_fusion_height(192);
    p.set_isotherm_colorbar(80.0f, -10.0f, 80.1f, -10.2f);
    p.set_ins_info(1, 1000, 2000, 1, 1, 36.6f);
    p.set_ir_camera_info("kestrovan", "Z7", "PN-0042", "SN-7", "FW 1.2.3", 1.1f, 3.2f);
    p.set_vl_camera_info("visible", "V2", "PN-V", "SN-V", "FW-V", 2.0f, 4.0f);
}

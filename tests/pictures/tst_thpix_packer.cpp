// The picture writer without files: setters, unset markers, shape lists,
// record building.

#include "picture_test_util.h"
#include "thpix_packer.h"

#include <QMetaEnum>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// A record filled by the writer; its blocks and shape nodes are freed with
// it, its tables belong to the writer.
struct WriterRecord
{
    // With default_record false the record stays all zero, so a setting the packer skips reads as
    // 0. With true it starts from the values of init_record instead, such as 25 for env_temp.
    explicit WriterRecord(bool default_record = false)
    {
        // Zeroing has to come first: init_record frees the shape list it finds, and the destructor
        // frees what the pointers name, so leftover stack bytes would be taken for addresses.
        std::memset(&r, 0, sizeof r);
        if (default_record)
            writer_helper.init_record(&r);
    }
    ~WriterRecord()
    {
        free_writer_allocations(r);
    }
    // Used only for init_record, so preparing a record changes no setting of the packer under
    // test.
    ThpixPacker writer_helper;
    Thpix_AllData_t r;
};

QByteArray bytes_of(const void* p, int n) { return QByteArray(static_cast<const char*>(p), n); }

// Copies the linked shape list into a vector so that tests can index it; a null head gives an
// empty vector. The copied next pointers still name nodes of the record, so they are of use only
// while the record lives.
std::vector<temp_measure_shape_info_t> nodes_of(const Thpix_AllData_t& r)
{
    std::vector<temp_measure_shape_info_t> out;
    for (const temp_measure_shape_info_t* n = r.temp_measure_shape_info; n; n = n->next)
        out.push_back(*n);
    return out;
}

// Packs a fresh packer into a default record, which shows what each side supplies: the environment
// values and the 1-byte infrared block come from init_record, and the packer's unset settings must
// leave them alone.
TEST(Packer, DefaultRecordPackedWithNothingSet)
{
    ThpixPacker packer;
    WriterRecord rec(true);
    ASSERT_TRUE(packer.write_thpix_data_for_pack(&rec.r));
    // The length is given because the expected bytes contain zeros; built from the literal alone,
    // the array would end at the first one.
    EXPECT_EQ(bytes_of(rec.r.thpix_version, 4), QByteArray("\x00\x02\x01\x00", 4));
    EXPECT_EQ(bytes_of(rec.r.fact_temp_version, 4), QByteArray("\x00\x01\x00\x01", 4));
    EXPECT_EQ(bytes_of(rec.r.thpix_sign, 8), QByteArray("THPIX\0\0\0", 8));
    // The unary plus yields a temporary, so gtest's reference parameters do not bind to the record
    // member itself. For one-byte members it also promotes to int, which makes a failure print a
    // number rather than a character.
    EXPECT_EQ(+rec.r.image_org_type, 1);
    // The single byte is the placeholder block of init_record. It counts as infrared data, which
    // agrees with the image_org_type of 1 above.
    EXPECT_EQ(+rec.r.ir_data_size, 1u);
    ASSERT_NE(+rec.r.ir_data, nullptr);
    EXPECT_EQ(+rec.r.temp_data, nullptr);
    EXPECT_EQ(+rec.r.vl_data, nullptr);
    EXPECT_EQ(+rec.r.dist_table_length, 3584u);
    EXPECT_EQ(+rec.r.nuc_t_table_length, 32768u);
    ASSERT_NE(+rec.r.dist_table, nullptr);
    // Index 3583 is the last of the 3584 entries, so the read also touches the far end of the
    // table.
    EXPECT_EQ(+rec.r.dist_table[3583], 0);
    EXPECT_EQ(+rec.r.fact_status_gain, 1);
    EXPECT_EQ(+rec.r.fact_status_temp_map, 1);
    EXPECT_FLOAT_EQ(rec.r.env_temp, 25.0f);
    EXPECT_FLOAT_EQ(rec.r.dist, 5.0f);
    EXPECT_FLOAT_EQ(rec.r.ems, 0.95f);
    EXPECT_FLOAT_EQ(rec.r.hum, 0.5f);
    EXPECT_FLOAT_EQ(rec.r.ref_temp, 25.0f);
    // A packer that was given no shape reports a count of -2000, yet the record must show 0 and a
    // null list, not the marker.
    EXPECT_EQ(+rec.r.temp_measure_num, 0);
    EXPECT_EQ(+rec.r.temp_measure_shape_info, nullptr);
    // Settings at their markers leave the rest zero.
    EXPECT_EQ(+rec.r.fusion_width, 0);
    EXPECT_EQ(+rec.r.mix_product_type, 0);
    EXPECT_EQ(+rec.r.integral_time, 0u);
    EXPECT_EQ(+rec.r.fact_rel_lens_temp, 0);
    EXPECT_EQ(+rec.r.ir_camera_info.manufacturer[0], 0);
    EXPECT_FLOAT_EQ(rec.r.ir_camera_info.aperture_value, 0.0f);
}

// One setter call, its result, and what the record shows afterwards (an
// empty text when it shows what it should).
struct SetterCase
{
    const char* name;
    // Runs on a packer made for this row alone. Some rows add the results of several setters; the
    // operands of + have no fixed order, so such calls must not depend on each other.
    std::function<int(ThpixPacker&)> set;
    // The value set must return: 0 for accepted and -1 for refused, or the sum when several
    // setters are called, so -2 means two refusals.
    int result;
    // Reads the packed record, not the packer, so it sees a setting only after the writer has
    // passed it on. Rows join several expect_eq texts, and one non-empty part fails the row.
    std::function<QString(const Thpix_AllData_t&)> check;
};

// Returns an empty text on equality and a readable mismatch otherwise, so that results can be
// joined with +.
QString expect_eq(double actual, double expected, const char* what)
{
    // The comparison is exact, with floats widened to double. Expected values must therefore be
    // representable, like 36.5, or be written as the same float literal: 80.1f matches a stored
    // 80.1f, while 80.1 would not.
    return actual == expected ? QString() : QString("%1 is %2, not %3").arg(what).arg(actual).arg(expected);
}

TEST(Packer, SettersAndUnsetMarkers)
{
    // Has the 32768 entries of the larger table and so also covers the 3584 of the distance table.
    // Being static, it can be used in the lambdas without a capture. Entries from index 3 on are
    // zero.
    static const ushort ramp[32768] = {1, 2, 3};
    const SetterCase cases[] = {
        {"env params: unset kept, dist 21 refused, rest not stored",
         [](ThpixPacker& p) { return p.set_env_params(-2000.0f, 21.0f, 0.5f, 0.5f, 25.0f); }, -1,
         [](const Thpix_AllData_t& r) {
             // The distance limit is 20, so 21 ends the call before the emissivity, humidity and
             // reflected temperature are reached. The -2000 in front of it is the unset marker and
             // is no refusal.
             return expect_eq(r.env_temp, 0, "env") + expect_eq(r.dist, 0, "dist") + expect_eq(r.ems, 0, "ems")
                 + expect_eq(r.hum, 0, "hum") + expect_eq(r.ref_temp, 0, "ref");
         }},
        {"env params stored at their limits",
         [](ThpixPacker& p) { return p.set_env_params(-20.0f, 20.0f, 1.0f, 0.0f, 60.0f); }, 0,
         [](const Thpix_AllData_t& r) {
             // Humidity is left out here: its stored 0 could not be told from the zero the record
             // started with.
             return expect_eq(r.env_temp, -20, "env") + expect_eq(r.dist, 20, "dist") + expect_eq(r.ems, 1, "ems")
                 + expect_eq(r.ref_temp, 60, "ref");
         }},
        {"factory temps: ta 249 stores none",
         [](ThpixPacker& p) { return p.set_factory_temp_params(10, 11, 249, 300, 5); }, -1,
         [](const Thpix_AllData_t& r) { return expect_eq(r.fact_ems, 0, "ems") + expect_eq(r.fact_tu, 0, "tu"); }},
        {"factory temps stored",
         [](ThpixPacker& p) { return p.set_factory_temp_params(128, 0, 250, 330, 640); }, 0,
         [](const Thpix_AllData_t& r) {
             // A ta of 250 is accepted while 249 in the row above is refused, which pins the lower
             // limit.
             return expect_eq(r.fact_ems, 128, "ems") + expect_eq(r.fact_ta, 250, "ta")
                 + expect_eq(r.fact_tu, 330, "tu") + expect_eq(r.fact_dist, 640, "dist");
         }},
        {"factory record: coefficients cut to 32 bits",
         [](ThpixPacker& p) {
             FactoryTempParams f{1, 2, 273, 273, 3, 0x100000005LL, 0xFFFFFFFFLL, -7, 9};
             return p.set_factory_temp_params(f);
         },
         0,
         [](const Thpix_AllData_t& r) {
             // Only the low 32 bits survive, read as signed: 0x100000005 becomes 5 and 0xFFFFFFFF
             // becomes -1, while -7 fits and stays as it is.
             return expect_eq(r.fact_a0, 5, "a0") + expect_eq(r.fact_b0, -1, "b0") + expect_eq(r.fact_a1, -7, "a1");
         }},
        {"factory coefficients", [](ThpixPacker& p) { return p.set_factory_coefficients(790, -4444, 6, -2222); }, 0,
         [](const Thpix_AllData_t& r) { return expect_eq(r.fact_b0, -4444, "b0") + expect_eq(r.fact_b1, -2222, "b1"); }},
        {"factory params: second at the smallest int refused",
         [](ThpixPacker& p) { return p.set_factory_params(1, INT_MIN, 0); }, -1,
         [](const Thpix_AllData_t& r) { return expect_eq(r.fact_p[0], 0, "p0"); }},
        {"factory params: first above 65535 refused",
         [](ThpixPacker& p) { return p.set_factory_params(65536, 0, 0); }, -1,
         [](const Thpix_AllData_t& r) { return expect_eq(r.fact_p[0], 0, "p0"); }},
        {"factory tables: parameters refused after the tables are stored",
         [](ThpixPacker& p) { return p.set_factory_tables("0.1.0.2", ramp, ramp, 70000, 1, 1); }, -1,
         [](const Thpix_AllData_t& r) {
             // The call stores in steps and does not roll back: the version and both tables are in
             // place when 70000, above the limit of 65535, is refused. A result of -1 thus does
             // not mean that nothing changed.
             return expect_eq(r.dist_table[1], 2, "dist table") + expect_eq(r.nuc_t_table[2], 3, "nuc table")
                 + expect_eq(r.fact_temp_version[3], 2, "version") + expect_eq(r.fact_p[0], 0, "p0");
         }},
        {"factory tables: a bad version stores nothing",
         [](ThpixPacker& p) { return p.set_factory_tables("0.1.0", ramp, ramp, 19, 125, 114); }, -1,
         [](const Thpix_AllData_t& r) {
             // The version is checked before the tables are taken. With three groups instead of
             // four it is refused, so the last version byte is still the 1 of the default 0.1.0.1.
             return expect_eq(r.dist_table[1], 0, "dist table") + expect_eq(r.nuc_t_table[2], 0, "nuc table")
                 + expect_eq(r.fact_temp_version[3], 1, "version");
         }},
        {"factory tables stored",
         [](ThpixPacker& p) { return p.set_factory_tables("0.1.0.1", ramp, ramp, 19, 125, 114); }, 0,
         [](const Thpix_AllData_t& r) {
             // The first and third parameters are read back to show that the call ran through to
             // its last argument.
             return expect_eq(r.nuc_t_table[0], 1, "nuc") + expect_eq(r.fact_p[0], 19, "p0")
                 + expect_eq(r.fact_p[2], 114, "p2");
         }},
        {"factory status: unset kept, 2 refused",
         [](ThpixPacker& p) { return p.set_factory_status(0, -2000, 2, 0); }, -1,
         [](const Thpix_AllData_t& r) {
             // A stored 0 and an untouched member look alike in a zeroed record, so the refusal
             // itself shows in the result of -1; the check proves that the 2 did not get through.
             return expect_eq(r.fact_status_gain, 0, "gain") + expect_eq(r.fact_status_env_correct, 0, "env")
                 + expect_eq(r.fact_status_dist_correct, 0, "dist") + expect_eq(r.fact_status_temp_map, 0, "map");
         }},
        {"one status flag", [](ThpixPacker& p) { return p.set_fact_status_temp_map(1) + p.set_fact_status_gain(2); },
         -1, [](const Thpix_AllData_t& r) { return expect_eq(r.fact_status_temp_map, 1, "map"); }},
        {"rel temps: 16384 refused after the first",
         [](ThpixPacker& p) { return p.set_fact_rel_temps(16383, 16384, 5); }, -1,
         [](const Thpix_AllData_t& r) {
             // The upper limit is 16383. The first value stays stored although the second is
             // refused, and the third, a valid 5, is not reached.
             return expect_eq(r.fact_rel_sensor_temp, 16383, "sensor")
                 + expect_eq(r.fact_rel_shutter_temp, 0, "shutter") + expect_eq(r.fact_rel_lens_temp, 0, "lens");
         }},
        {"rel temp 255 is the unset marker", [](ThpixPacker& p) { return p.set_fact_rel_lens_temp(255); }, 0,
         [](const Thpix_AllData_t& r) { return expect_eq(r.fact_rel_lens_temp, 0, "lens"); }},
        {"display params: unit 3 refused", [](ThpixPacker& p) { return p.set_temp_display_params(3, 1, 1, 0); },
         -1, [](const Thpix_AllData_t& r) { return expect_eq(r.center_temp, 0, "center"); }},
        {"display params stored", [](ThpixPacker& p) { return p.set_temp_display_params(2, 1, 1, -2000); }, 0,
         [](const Thpix_AllData_t& r) {
             // The last argument is -2000, so min_temp keeps the record's 0 while the call still
             // returns 0.
             return expect_eq(r.temp_unit, 2, "unit") + expect_eq(r.max_temp, 1, "max")
                 + expect_eq(r.min_temp, 0, "min");
         }},
        {"fusion width 255 is never written",
         [](ThpixPacker& p) { return p.set_fusion_width(255) + p.set_fusion_height(256); }, 0,
         [](const Thpix_AllData_t& r) {
             // For these members 255 means unset. The setter accepts it, but the writer skips it,
             // so a real width of 255 cannot be expressed, while the neighbouring 256 goes
             // through.
             return expect_eq(r.fusion_width, 0, "width") + expect_eq(r.fusion_height, 256, "height");
         }},
        {"integration time 255 is never written",
         [](ThpixPacker& p) { return p.set_ins_info(2, 255, 1000, 255, 1, 36.5f); }, 0,
         [](const Thpix_AllData_t& r) {
             // Both 255 arguments, the integration time and the gain state, are skipped on their
             // own; the values around them still arrive.
             return expect_eq(r.work_mode, 2, "mode") + expect_eq(r.integral_time, 0, "time")
                 + expect_eq(r.integral_time_hdr, 1000, "hdr") + expect_eq(r.gain_state, 0, "gain")
                 + expect_eq(r.temp_control_enable, 1, "control") + expect_eq(r.current_device_temp, 36.5, "temp");
         }},
        {"mix params with 217 bytes refused",
         [](ThpixPacker& p) {
             // One byte more than the 216 that the next row passes. The refusal must also keep the
             // mix type out of the record.
             static const char block[217] = {1};
             return p.set_mix_params(3, 1.0f, 1.0f, block, 217);
         },
         -1, [](const Thpix_AllData_t& r) { return expect_eq(r.mix_type, 0, "mix type"); }},
        {"mix params stored",
         [](ThpixPacker& p) {
             static const char block[216] = {9, 8, 7};
             return p.set_mix_params(3, 1.0f, 0.5f, block, 216);
         },
         0,
         [](const Thpix_AllData_t& r) {
             // The third byte of the block is compared, so a copy that stopped after the first
             // byte would fail.
             return expect_eq(r.mix_type, 3, "mix type") + expect_eq(r.offset_adjustment, 0.5, "offset")
                 + expect_eq(reinterpret_cast<const uint8_t*>(r.correction_asix)[2], 7, "correction");
         }},
        {"correction block: negative length refused",
         [](ThpixPacker& p) { return p.set_correction_asix("x", -1); }, -1,
         [](const Thpix_AllData_t&) { return QString(); }},
        {"isotherm and colour bar",
         [](ThpixPacker& p) { return p.set_isotherm_colorbar(80.0f, -10.0f, 80.1f, -10.2f); }, 0,
         [](const Thpix_AllData_t& r) {
             return expect_eq(r.isothermal_min, -10.0, "iso min") + expect_eq(r.chroma_bar_max, 80.1f, "bar max");
         }},
        {"image params: a 9-character sign stops after the version",
         [](ThpixPacker& p) { return p.set_image_params("1.2.3.4", "ABCDEFGHI", 0, 1, 1, 1, 1, 7, 8); }, -1,
         [](const Thpix_AllData_t& r) {
             // A sign may have at most eight characters. The version in front of it is already
             // stored when the nine characters are refused, and the display type and the other
             // values after it are not taken.
             return expect_eq(r.thpix_version[0], 1, "version") + expect_eq(r.image_disp_type, 0, "display")
                 + expect_eq(r.thpix_sign[0], 0, "sign");
         }},
        {"image params: unset values leave their members",
         [](ThpixPacker& p) { return p.set_image_params("", "ZQ", -2000, 2, 3, 3, 1, 1100, -2000); }, 0,
         [](const Thpix_AllData_t& r) {
             return expect_eq(r.thpix_version[1], 2, "version") + expect_eq(r.thpix_sign[0], 'Z', "sign")
                 + expect_eq(r.image_disp_type, 2, "display") + expect_eq(r.image_rotate, 3, "rotate")
                 + expect_eq(r.image_cur_color, 1100, "colour") + expect_eq(r.image_org_color, 0, "org colour");
         }},
        {"enumerated values: rotation 4 refused",
         [](ThpixPacker& p) { return p.set_rotate_type(4) + p.set_mir_flip_type(2); }, -1,
         [](const Thpix_AllData_t& r) {
             // The two setters are independent, so the mirror value 2 is stored although the
             // rotation was refused; -1 plus 0 gives the expected result.
             return expect_eq(r.image_rotate, 0, "rotate") + expect_eq(r.image_mir_flip, 2, "mirror");
         }},
        {"colour switchable 2 refused", [](ThpixPacker& p) { return p.set_color_switchable(2); }, -1,
         [](const Thpix_AllData_t& r) { return expect_eq(r.image_color_switchable, 0, "switchable"); }},
        {"empty sign refused", [](ThpixPacker& p) { return p.set_sign(""); }, -1,
         [](const Thpix_AllData_t& r) { return expect_eq(r.thpix_sign[0], 0, "sign"); }},
        {"version without four groups refused", [](ThpixPacker& p) { return p.set_image_info("v1.2"); }, -1,
         [](const Thpix_AllData_t& r) { return expect_eq(r.thpix_version[1], 2, "version"); }},
        {"camera description: empty texts and unset floats leave theirs",
         [](ThpixPacker& p) {
             // Fills every member first, so that the second call can show which of them it leaves
             // alone.
             p.set_ir_camera_info("maker", "Z7", "PN1", "SN1", "FW1", 1.1f, 3.2f);
             return p.set_ir_camera_info("", "Z8", "", "", "", -2000.0f, 4.0f);
         },
         0,
         [](const Thpix_AllData_t& r) {
             const camera_info_t& c = r.ir_camera_info;
             // Only desc and focal_len come from the second call. The maker, the serial text and
             // the aperture of 1.1 are those of the first, because empty texts and -2000 mean
             // keep.
             return QString(c.manufacturer) == "maker" && QString(c.desc) == "Z8" && QString(c.sn) == "SN1"
                     && c.aperture_value == 1.1f && c.focal_len == 4.0f
                 ? QString()
                 : QString("ir camera %1 %2").arg(c.manufacturer, c.desc);
         }},
        {"camera text of 70 bytes keeps 63 and a zero byte",
         [](ThpixPacker& p) { return p.set_ir_manufacturer(QByteArray(70, 'k')); }, 0,
         [](const Thpix_AllData_t& r) {
             // All 64 bytes are compared, so a missing terminator at index 63 would be noticed; a
             // plain string comparison would read past the field in that case.
             return QByteArray(r.ir_camera_info.manufacturer, 64) == QByteArray(63, 'k') + QByteArray(1, '\0')
                 ? QString()
                 : QString("manufacturer %1").arg(QString::fromLatin1(r.ir_camera_info.manufacturer, 64));
         }},
        {"camera description: whole record, which 2 refused",
         [](ThpixPacker& p) {
             // Only pn and focal_len are given. The aperture keeps the default of CameraInfo,
             // which must count as unset, so the record has to show 0 for it.
             CameraInfo vl;
             vl.pn = "VL-PN";
             vl.focal_len = 8.0f;
             return p.set_vl_camera_info(vl) + p.set_camera_info(2, vl);
         },
         -1,
         [](const Thpix_AllData_t& r) {
             return QString(r.vl_camera_info.pn) == "VL-PN" && r.vl_camera_info.focal_len == 8.0f
                     && r.vl_camera_info.aperture_value == 0.0f
                 ? QString()
                 : QString("vl camera");
         }},
        {"single camera texts: empty and unset refused",
         [](ThpixPacker& p) {
             // Here an empty text or a -2000 is an error, unlike in the setters for a whole
             // description, where it means keep. The sum is 0 - 1 - 1 + 0 = -2.
             return p.set_vl_sn("S-1") + p.set_vl_manufacturer("") + p.set_ir_aperture_value(-2000.0f)
                 + p.set_vl_focal_len(2.5f);
         },
         -2,
         [](const Thpix_AllData_t& r) {
             return QString(r.vl_camera_info.sn) == "S-1" && r.vl_camera_info.focal_len == 2.5f ? QString()
                                                                                                : QString("vl sn");
         }},
    };
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new packer for each row keeps the settings of one row from showing up in the next.
        ThpixPacker packer;
        EXPECT_EQ(c.set(packer), c.result);
        // Zeroed rather than default, so that untouched members read 0 and are not mistaken for
        // the values of init_record.
        WriterRecord rec;
        // Packing must succeed even after a refused setter. A failure here leaves the whole test,
        // so the remaining rows do not run.
        ASSERT_TRUE(packer.write_thpix_data_for_pack(&rec.r));
        // Comparing with an empty text makes gtest print the mismatch description when a row
        // fails.
        EXPECT_EQ(c.check(rec.r).toStdString(), "");
    }
}

// The fixed-size text fields: the bytes a text leaves in them.
struct FieldCase
{
    const char* name;
    // Produces the complete field, padding included, after the writer has run on it.
    std::function<QByteArray()> write;
    QByteArray expected;
};

// Returns all 64 bytes that write_label leaves for a text, not just the part up to the first zero.
QByteArray label_bytes(const QString& text)
{
    char buffer[64];
    // The non-zero filler shows up any byte that write_label leaves unwritten; without it, missing
    // padding could pass by chance.
    std::memset(buffer, 0x55, sizeof buffer);
    ThpixPacker::write_label(text, buffer, sizeof buffer);
    return QByteArray(buffer, sizeof buffer);
}

// Extends the text with zero bytes to n. The text must not be longer than n, since nothing here
// shortens it.
QByteArray padded(const QByteArray& text, int n) { return text + QByteArray(n - text.size(), '\0'); }

TEST(Packer, TextFieldsTable)
{
    // One character outside the 16-bit range: two QChars in the QString, four bytes in UTF-8. It
    // tells counting characters apart from counting QChars.
    const QString emoji = QString::fromUcs4(U"\U0001F525");
    // Labels have two limits, 16 characters and 63 bytes plus a zero. Sixteen three-byte
    // characters take 48 bytes and fit; sixteen four-byte ones would take 64, so 15 of them, 60
    // bytes, remain, and no character is cut in half.
    const FieldCase cases[] = {
        {"label A1", [] { return label_bytes("A1"); }, padded("A1", 64)},
        {"label of 20 characters keeps 16", [] { return label_bytes("ABCDEFGHIJKLMNOPQRST"); },
         padded("ABCDEFGHIJKLMNOP", 64)},
        {"16 three-byte characters fit", [] { return label_bytes(QString(16, QChar(0x70B9))); },
         padded(QString(16, QChar(0x70B9)).toUtf8(), 64)},
        {"four-byte characters stop before the last zero byte", [=] { return label_bytes(emoji.repeated(16)); },
         padded(emoji.repeated(15).toUtf8(), 64)},
        {"label 点", [] { return label_bytes(QString::fromUtf8("点")); }, padded("\xE7\x82\xB9", 64)},
        {"version 0.2.1.0",
         [] {
             // Starts from 9s so that the zero bytes of the version must really have been written.
             quint8 b[4] = {9, 9, 9, 9};
             ThpixPacker::write_version("0.2.1.0", b);
             return bytes_of(b, 4);
         },
         QByteArray("\x00\x02\x01\x00", 4)},
        {"version parts are base 16",
         [] {
             // The group 10 is read as hexadecimal and gives the byte 0x10, which is 16 and not
             // 10.
             quint8 b[4] = {};
             ThpixPacker::write_version("1.10.0.0", b);
             return bytes_of(b, 4);
         },
         QByteArray("\x01\x10\x00\x00", 4)},
        {"version parts that are no number give 0, low 8 bits kept",
         [] {
             // Group by group: a gives 0x0a, zz is no number and gives 0, 1ff is 0x1ff and keeps
             // 0xff, and 3 gives 3.
             quint8 b[4] = {};
             ThpixPacker::write_version("a.zz.1ff.3", b);
             return bytes_of(b, 4);
         },
         QByteArray("\x0a\x00\xff\x03", 4)},
        {"empty version writes nothing",
         [] {
             quint8 b[4] = {7, 7, 7, 7};
             ThpixPacker::write_version("", b);
             return bytes_of(b, 4);
         },
         QByteArray("\x07\x07\x07\x07", 4)},
        {"sign of 3 characters",
         [] {
             char f[8];
             // Filled with ones so that the five bytes after ABC are zero only if write_data pads
             // the field.
             std::memset(f, 1, 8);
             ThpixPacker::write_data("ABC", f);
             return bytes_of(f, 8);
         },
         padded("ABC", 8)},
        {"camera text of 70 bytes keeps 63",
         [] {
             char f[64];
             ThpixPacker::write_text(QByteArray(70, 'm'), f, 64);
             return bytes_of(f, 64);
         },
         QByteArray(63, 'm') + QByteArray(1, '\0')},
        {"empty camera text leaves the field",
         [] {
             char f[4] = {'o', 'l', 'd', 0};
             ThpixPacker::write_text("", f, 4);
             return bytes_of(f, 4);
         },
         QByteArray("old\0", 4)},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Hexadecimal text keeps zero bytes and broken UTF-8 readable when a row fails.
        EXPECT_EQ(c.write().toHex().toStdString(), c.expected.toHex().toStdString());
    }
}

// write_data on its own cuts a long sign to eight characters and warns, whereas set_image_params
// refuses nine characters outright.
TEST(Packer, LongSignWarnsAndKeepsEightBytes)
{
    // Has to exist before the call, or the warning would not be captured.
    LogCapture log;
    ThpixPacker packer;
    char field[8];
    ThpixPacker::write_data("ABCDEFGHIJ", field);
    // All eight bytes are used and no terminating zero follows, so the field has to be read with
    // its length.
    EXPECT_EQ(bytes_of(field, 8), QByteArray("ABCDEFGH"));
    const QStringList warnings = log.texts("warning");
    // An assertion rather than an expectation, because last() on an empty list is not allowed.
    ASSERT_FALSE(warnings.isEmpty());
    EXPECT_EQ(warnings.last().toStdString(), "QString length is out of range. real_len:10");
    EXPECT_TRUE(log.lines().last().endsWith("/ThpixPacker::write_data]")) << log.lines().last().toStdString();
}

// Fixes everything but the position, the average and the label, so two calls with the same
// position and label differ in their average at most.
int insert_point(ThpixPacker& p, int x, int y, float avg, const QString& label = "P")
{
    return p.insert_point_info(x, y, 1.0f, 0.95f, 25.0f, 0.0f, 0.0f, avg, 0, 0, label);
}

TEST(PackerShapes, DuplicatesAreRefusedWithAWarning)
{
    LogCapture log;
    ThpixPacker packer;
    // Before the first insertion the count is the unset marker, not 0.
    EXPECT_EQ(packer.shape_count(), -2000);
    EXPECT_EQ(insert_point(packer, 10, 20, 30.0f), 0);
    // The measured average is not part of a shape's identity: 31.5 instead of 30 still makes it a
    // duplicate of the first point.
    EXPECT_EQ(insert_point(packer, 10, 20, 31.5f), -1) << "the average does not count";
    EXPECT_EQ(packer.shape_count(), 1);
    ASSERT_FALSE(log.texts("warning").isEmpty());
    EXPECT_EQ(log.texts("warning").last().toStdString(), "the same data exists");
    EXPECT_TRUE(log.lines().last().endsWith("/ThpixPacker::insert_temp_measure_shape_info]"));
    EXPECT_EQ(insert_point(packer, 10, 20, 30.0f, "Q"), 0) << "another label is another shape";
}

TEST(PackerShapes, PointsIgnoreSecondCornerAndExtremes)
{
    ThpixPacker packer;
    // Passes a second corner, extremes and their positions, which a point has no use for; the
    // checks below look for each kind being dropped while the average is kept.
    EXPECT_EQ(packer.insert_temp_measure_shape_info(1, 5, 6, 100, 200, 2.0f, 0.9f, 20.0f, 50.0f, 10.0f, 30.0f,
                                                    0x00070008, 0x00090001, "pt"),
              0);
    // Leaves x2 and y2 at the defaults of PackerShape. It can match the stored point only if the
    // insertion discarded the 100 and 200.
    PackerShape same;
    same.type = 1;
    same.label = "pt";
    same.x1 = 5;
    same.y1 = 6;
    same.dist = 2.0f;
    same.ems = 0.9f;
    same.ref_temp = 20.0f;
    EXPECT_TRUE(packer.contains_temp_measure_shape_info(1, &same)) << "x2 and y2 stay unset";
    // This is the very value given to the insertion, and still there is no match, which confirms
    // that it was not kept.
    same.x2 = 100;
    EXPECT_FALSE(packer.contains_temp_measure_shape_info(1, &same));
    EXPECT_FALSE(packer.contains_temp_measure_shape_info(1, nullptr));
    // Shape types run from 1 to 4, so 5 names no list and the answer is simply false.
    EXPECT_FALSE(packer.contains_temp_measure_shape_info(5, &same));

    WriterRecord rec;
    ASSERT_TRUE(packer.write_thpix_data_for_pack(&rec.r));
    const auto nodes = nodes_of(rec.r);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(+nodes[0].x2_or_r1, 0);
    EXPECT_EQ(+nodes[0].max_temp, 0.0f);
    EXPECT_EQ(+nodes[0].avg_temp, 30.0f);
    // Had the position 0x00070008 been kept, its low half would show up here as 8.
    EXPECT_EQ(+nodes[0].max_temp_x, 0);
}

// Inserts the shapes in mixed order and expects them grouped by type: point, line, rectangles,
// circle. Within one type the insertion index decides the order.
TEST(PackerShapes, ListIsBuiltInTypeOrderWithPositionsSplit)
{
    ThpixPacker packer;
    ASSERT_EQ(packer.insert_circle_info(50, 60, 7, 0, 1.0f, 1.0f, 1.0f, 40.0f, 20.0f, 30.0f, 0, 0, "c"), 0);
    // The positions of the extremes carry y in the high and x in the low 16 bits: 0x00200010 means
    // x 0x10 and y 0x20, and the record must hold the halves separately.
    ASSERT_EQ(packer.insert_line_info(1, 2, 3, 4, 1.0f, 1.0f, 1.0f, 40.0f, 20.0f, 30.0f, 0x00200010, 0x00400030,
                                      QString::fromUtf8("线")),
              0);
    ASSERT_EQ(insert_point(packer, 9, 9, 1.0f), 0);
    ASSERT_EQ(packer.insert_rectangle_info(0, 10, 10, 20, 20, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0, "r1"), 0);
    // Index 0 again pushes r1 back, so r0 comes first in the record.
    ASSERT_EQ(packer.insert_rectangle_info(0, 30, 30, 40, 40, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0, "r0"), 0)
        << "inserted in front";
    EXPECT_EQ(packer.insert_rectangle_info(3, 1, 1, 2, 2, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0, "r9"), -1)
        << "index past the end";
    EXPECT_EQ(packer.insert_temp_measure_shape_info(5, 1, 1, 2, 2, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0, "x"), -1);
    // This overload takes the index in front of the type; the negative index is refused although
    // type 2 exists.
    EXPECT_EQ(packer.insert_temp_measure_shape_info(-1, 2, 1, 1, 2, 2, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0, "x"),
              -1);
    // One circle, one line, one point and two rectangles; the three refused insertions must not be
    // counted.
    EXPECT_EQ(packer.shape_count(), 5);

    WriterRecord rec;
    ASSERT_TRUE(packer.write_thpix_data_for_pack(&rec.r));
    EXPECT_EQ(+rec.r.temp_measure_num, 5);
    const auto nodes = nodes_of(rec.r);
    ASSERT_EQ(nodes.size(), 5u);
    const int types[] = {1, 2, 3, 3, 4};
    const char* labels[] = {"P", "线", "r0", "r1", "c"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(nodes[i].type, types[i]);
        EXPECT_EQ(QString::fromUtf8(nodes[i].label), QString::fromUtf8(labels[i]));
    }
    EXPECT_EQ(+nodes[1].max_temp_x, 0x10);
    EXPECT_EQ(+nodes[1].max_temp_y, 0x20);
    EXPECT_EQ(+nodes[1].min_temp_x, 0x30);
    EXPECT_EQ(+nodes[1].min_temp_y, 0x40);
    // For a circle the member shared with x2 carries the first radius, here 7.
    EXPECT_EQ(+nodes[4].x2_or_r1, 7);
}

// Follows the total count through removals, clears and list replacement. The marker -2000 and a
// count of 0 are different states: once a shape has been added, clearing gives 0.
TEST(PackerShapes, RemoveClearAndReplaceTheLists)
{
    ThpixPacker packer;
    packer.clear_temp_measure_shape_info();
    EXPECT_EQ(packer.shape_count(), -2000) << "clearing nothing keeps the marker";
    ASSERT_EQ(insert_point(packer, 1, 1, 0.0f), 0);
    ASSERT_EQ(insert_point(packer, 2, 2, 0.0f), 0);
    ASSERT_EQ(packer.insert_line_info(1, 2, 3, 4, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0, "l"), 0);
    // The two points have the indexes 0 and 1, so 2 is one past the end.
    EXPECT_EQ(packer.remove_point_info(2), -1);
    EXPECT_EQ(packer.remove_temp_measure_shape_info(9, 0), -1);
    EXPECT_EQ(packer.remove_point_info(0), 0);
    // One point and the line are left, as the count covers all types together.
    EXPECT_EQ(packer.shape_count(), 2);
    packer.clear_line_info();
    EXPECT_EQ(packer.shape_count(), 1);
    packer.clear_temp_measure_shape_info();
    EXPECT_EQ(packer.shape_count(), 0);

    PackerShape items[3];
    items[0].type = 3;
    items[0].x1 = items[0].y1 = 1;
    items[0].x2 = items[0].y2 = 9;
    // Has the same corners as items[0] but gets another type on the next line, so it is no
    // duplicate; items[2] keeps type 3 and is one.
    items[1] = items[0];
    items[1].type = 4;
    items[2] = items[0];
    EXPECT_EQ(packer.set_temp_measure_shape_list(items, 2), 0);
    EXPECT_EQ(packer.shape_count(), 2);
    EXPECT_EQ(packer.set_temp_measure_shape_list(items, 3), -1) << "the third equals the first";
    // The two shapes set by the previous call are gone as well: the old lists are dropped and not
    // restored when the new ones are refused.
    EXPECT_EQ(packer.shape_count(), 0) << "a refusal leaves all lists empty";
    EXPECT_EQ(packer.set_temp_measure_shape_list(nullptr, 2), -1);
    EXPECT_EQ(packer.set_temp_measure_shape_list(items, 0), -1);
}

// The capture's data blocks: an 8-bit image declared at two bytes a pixel
// and the 16-bit temperature map.
void set_capture_blocks(ThpixPacker& p, int w, int h)
{
    // Static, so the bytes outlive this call. Each further call refills the same two vectors.
    static std::vector<uchar> grey, temp;
    grey.assign(size_t(w * h * 2), 0x40);
    temp.assign(size_t(w * h * 2), 0x12);
    // Type 4 stands for infrared plus temperature and has to agree with the two blocks set below,
    // or packing fails.
    p.set_picture_type(4);
    p.set_data(1, temp.data(), w, h, temp.size(), 8, 16);
    p.set_data(0, grey.data(), w, h, quint64(w) * h * 2, 5, 8);
}

TEST(PackerBlocks, SetDataRules)
{
    ThpixPacker packer;
    const uchar bytes[6] = {1, 2, 3, 4, 5, 6};
    // An unknown block number is accepted with 0 but stores nothing, as the default record below
    // confirms; a zero width or null data gives -1 instead.
    EXPECT_EQ(packer.set_data(3, bytes, 2, 3, 6, 5, 8), 0);
    EXPECT_EQ(packer.set_data(0, bytes, 0, 192, 6, 5, 8), -1);
    EXPECT_EQ(packer.set_data(0, nullptr, 2, 3, 6, 5, 8), -1);
    {
        WriterRecord rec(true);
        ASSERT_TRUE(packer.write_thpix_data_for_pack(&rec.r));
        EXPECT_EQ(+rec.r.ir_data_size, 1u) << "nothing was stored";
    }
    EXPECT_EQ(packer.set_data(2, bytes, 2, 1, 6, 4, 8), 0);
    // Type 5 is infrared plus visible light. No infrared block was set, but the single byte in the
    // default record counts as one.
    EXPECT_EQ(packer.set_picture_type(5), 0);
    WriterRecord rec(true);
    ASSERT_TRUE(packer.write_thpix_data_for_pack(&rec.r));
    EXPECT_EQ(+rec.r.vl_data_size, 6u);
    EXPECT_EQ(+rec.r.vl_width, 2);
    EXPECT_EQ(+rec.r.vl_data_format, 4);
    ASSERT_NE(+rec.r.vl_data, nullptr);
    EXPECT_EQ(bytes_of(rec.r.vl_data, 6), bytes_of(bytes, 6));

    // A block of the caller's own, and one without pixels keeps no bytes.
    PackerDataBlock own;
    EXPECT_EQ(packer.set_data_block(&own, bytes, 3, 2, 6, 9, 16), 0);
    EXPECT_TRUE(own.holds_copy());
    // Unlike set_data, this call accepts a width of 0: it returns 0 and drops the copy that the
    // block held.
    EXPECT_EQ(packer.set_data_block(&own, bytes, 0, 2, 6, 9, 16), 0);
    EXPECT_FALSE(own.holds_copy());
    EXPECT_EQ(packer.set_data_block(nullptr, bytes, 3, 2, 6, 9, 16), -1);
}

// The type is worked out from the three block sizes alone; the data pointers in this record stay
// null throughout.
TEST(PackerBlocks, PictureTypeTest)
{
    LogCapture log;
    ThpixPacker packer;
    Thpix_AllData_t r;
    std::memset(&r, 0, sizeof r);
    // The types are a plain numbering and not a sum of flags: visible light alone is 3, infrared
    // with temperature is 4, and all three are 7.
    const struct
    {
        uint64_t ir, temp, vl;
        int type;
    } table[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 2, 0, 2}, {0, 0, 3, 3}, {1, 2, 0, 4},
                 {1, 0, 3, 5}, {0, 2, 3, 6}, {1, 2, 3, 7}};
    for (const auto& row : table) {
        r.ir_data_size = row.ir;
        r.temp_data_size = row.temp;
        r.vl_data_size = row.vl;
        // Set to the expected type so that the rows raise no mismatch error, which is checked
        // after the loop.
        r.image_org_type = uint8_t(row.type);
        EXPECT_EQ(ThpixPacker::cal_image_org_type(&r), row.type);
    }
    EXPECT_FALSE(log.texts("error").contains("image_org_type is unmatched with the actual original data!"));
    r.ir_data_size = 0;
    r.vl_data_size = 0;
    // Only the temperature size is left, so the computed type is 2 against a declared 4. The
    // computed value is returned and the disagreement only logged.
    r.image_org_type = 4;
    EXPECT_EQ(ThpixPacker::cal_image_org_type(&r), 2);
    EXPECT_EQ(log.texts("debug").last().toStdString(), "ThpixPacker::cal_image_org_type: 2");
    EXPECT_TRUE(log.texts("error").contains("image_org_type is unmatched with the actual original data!"));
    EXPECT_EQ(ThpixPacker::cal_image_org_type(nullptr), 0);
    EXPECT_TRUE(log.texts("error").contains("parameter is a null pointer"));
}

TEST(PackerBlocks, TypeUnsetOrMatchingTheBlocks)
{
    LogCapture log;
    {
        // Type 4 with only the temperature block: the default 1-byte
        // infrared block makes the computed type 4.
        ThpixPacker packer;
        const uchar temp[8] = {};
        packer.set_picture_type(4);
        packer.set_data(1, temp, 2, 2, 8, 8, 16);
        WriterRecord rec(true);
        EXPECT_TRUE(packer.write_thpix_data_for_pack(&rec.r));
        EXPECT_EQ(+rec.r.image_org_type, 4);
    }
    {
        // Type never set, infrared and temperature blocks: 4 against 1.
        ThpixPacker fresh;
        const uchar bytes[24] = {};
        fresh.set_data(0, bytes, 4, 3, 24, 5, 8);
        fresh.set_data(1, bytes, 4, 3, 24, 8, 16);
        // The default record declares type 1 while the two blocks compute to 4. Unlike
        // cal_image_org_type, which only logs a mismatch, packing fails.
        WriterRecord rec(true);
        EXPECT_FALSE(fresh.write_thpix_data_for_pack(&rec.r));
        EXPECT_EQ(log.texts("error").last().toStdString(), "ThpixPacker::write_thpix_data_for_pack image_org_type error:4");
    }
}

// Without free_data the visible-light block would still be there beside the next capture, the
// computed type would be 7 instead of the declared 4, and packing would fail.
TEST(PackerBlocks, FreeDataDropsBlocksAndTheirDescriptions)
{
    ThpixPacker packer;
    // A raw-dump packing leaves a visible-light block behind ...
    static std::vector<uchar> vl(1280 * 720 * 3, 7);
    static std::vector<uchar> ir(256 * 192, 3);
    packer.set_picture_type(5);
    packer.set_data(0, ir.data(), 256, 192, ir.size(), 5, 8);
    packer.set_data(2, vl.data(), 1280, 720, vl.size(), 4, 8);
    packer.free_data();
    // ... which must not spoil the next capture.
    set_capture_blocks(packer, 256, 192);
    WriterRecord rec(true);
    ASSERT_TRUE(packer.write_thpix_data_for_pack(&rec.r));
    EXPECT_EQ(+rec.r.image_org_type, 4);
    EXPECT_EQ(+rec.r.vl_data_size, 0u);
    EXPECT_EQ(+rec.r.vl_width, 0);
    // 256 x 192 pixels at two bytes each make 98304.
    EXPECT_EQ(+rec.r.ir_data_size, 98304u);
    EXPECT_EQ(+rec.r.temp_data_size, 98304u);

    // After free_data nothing is left to describe a block.
    packer.free_data();
    WriterRecord empty(true);
    // With the blocks gone only the default infrared byte remains, which computes to type 1, so
    // the type of the last capture has to be replaced.
    packer.set_picture_type(1);
    ASSERT_TRUE(packer.write_thpix_data_for_pack(&empty.r));
    EXPECT_EQ(+empty.r.ir_data_size, 1u);
    EXPECT_EQ(+empty.r.ir_width, 0);
}

TEST(PackerRecords, TwoPackingsGiveIndependentRecords)
{
    ThpixPacker packer;
    set_capture_blocks(packer, 4, 3);
    insert_point(packer, 1, 2, 3.0f);
    WriterRecord first(true);
    WriterRecord second(true);
    ASSERT_TRUE(packer.write_thpix_data_for_pack(&first.r));
    ASSERT_TRUE(packer.write_thpix_data_for_pack(&second.r));
    // Each record must have its own blocks and nodes, because both destructors free them; a shared
    // pointer would be released twice.
    EXPECT_NE(+first.r.ir_data, +second.r.ir_data);
    EXPECT_NE(+first.r.temp_measure_shape_info, +second.r.temp_measure_shape_info);
    EXPECT_EQ(record_difference(first.r, second.r).toStdString(), "");
    // Filling a record again replaces its list rather than adding to it.
    ASSERT_TRUE(packer.write_thpix_data_for_pack(&second.r));
    EXPECT_EQ(nodes_of(second.r).size(), 1u);
}

// Checks which parts copy_record duplicates, shares or leaves out, then that init_record brings a
// used record back to the starting state.
TEST(PackerRecords, InitAndCopy)
{
    ThpixPacker packer;
    set_capture_blocks(packer, 4, 3);
    insert_point(packer, 1, 2, 3.0f);
    packer.insert_line_info(1, 2, 3, 4, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0, "l");
    packer.set_ins_info(1, 2, 3, 4, 5, 6.0f);
    packer.set_isotherm_colorbar(1.0f, 2.0f, 3.0f, 4.0f);
    WriterRecord src(true);
    ASSERT_TRUE(packer.write_thpix_data_for_pack(&src.r));

    WriterRecord dst;
    // This and the next value differ from those in the source, 1 for each, so an unwanted copy
    // would be noticed.
    dst.r.work_mode = 9;
    dst.r.isothermal_max = 99.0f;
    packer.copy_record(&src.r, &dst.r);
    EXPECT_NE(+dst.r.ir_data, +src.r.ir_data);
    EXPECT_NE(+dst.r.temp_measure_shape_info, +src.r.temp_measure_shape_info);
    // Only the address is copied, so the tables must not be freed through either record.
    EXPECT_EQ(+dst.r.dist_table, +src.r.dist_table) << "tables are shared";
    EXPECT_EQ(+dst.r.work_mode, 9) << "APP7 is not copied";
    EXPECT_EQ(+dst.r.isothermal_max, 99.0f) << "APP8 is not copied";
    const size_t app7 = offsetof(Thpix_AllData_t, work_mode);
    const size_t app9 = offsetof(Thpix_AllData_t, ir_camera_info);
    // Fills in by hand the range that copy_record left out, from work_mode up to ir_camera_info.
    // If no difference remains afterwards, everything outside that range had been copied. It
    // relies on the order of these members in the struct.
    std::memcpy(reinterpret_cast<char*>(&dst.r) + app7, reinterpret_cast<const char*>(&src.r) + app7, app9 - app7);
    EXPECT_EQ(record_difference(src.r, dst.r).toStdString(), "");
    // A null pointer on either side must be tolerated.
    packer.copy_record(nullptr, &dst.r);
    packer.copy_record(&src.r, nullptr);

    // init_record frees the list it finds and starts over; the blocks are
    // the caller's.
    std::free(dst.r.ir_data);
    std::free(dst.r.temp_data);
    packer.init_record(&dst.r);
    std::free(dst.r.ir_data);
    // Cleared for two reasons: the destructor must not free the block again, and the byte
    // comparison below must not depend on where it was allocated.
    dst.r.ir_data = nullptr;
    WriterRecord fresh(true);
    std::free(fresh.r.ir_data);
    fresh.r.ir_data = nullptr;
    // Compares the whole struct byte by byte, padding and pointers included. The two records were
    // set up by different packers, so init_record must not leave anything specific to one packer
    // behind.
    EXPECT_EQ(bytes_of(&fresh.r, sizeof fresh.r), bytes_of(&dst.r, sizeof dst.r));
    packer.init_record(nullptr);
}

TEST(PackerRecords, EnumerationsAndVersionReset)
{
    const QMetaObject& meta = ThpixPacker::staticMetaObject;
    // The enumerations are looked up by name in the meta-object, so they must stay registered with
    // Qt under exactly these names.
    const QMetaEnum types = meta.enumerator(meta.indexOfEnumerator("picture_type_e"));
    EXPECT_TRUE(ThpixPacker::is_enum_value(7, types));
    EXPECT_FALSE(ThpixPacker::is_enum_value(8, types));
    EXPECT_STREQ(types.valueToKey(4), "IR_AND_TEMP");
    const QMetaEnum shapes = meta.enumerator(meta.indexOfEnumerator("temp_measure_shape_type_e"));
    // Shape types begin at 1, so a zeroed type is not a valid shape.
    EXPECT_FALSE(ThpixPacker::is_enum_value(0, shapes));
    EXPECT_STREQ(shapes.valueToKey(4), "TM_SHAPE_CIRCLE");

    ThpixPacker packer;
    packer.set_image_info("9.9.9.9");
    // As long as the distance table, with a 1 only in its first entry, which is the one read at
    // the end.
    static const ushort ones[3584] = {1};
    packer.set_factory_distance_correct_table("3.3.3.3", ones);
    // Must undo both versions and also the distance table that was set along with the second one.
    packer.reset_versions();
    // A zeroed record, so the default versions found below can only have been written by the
    // packer.
    WriterRecord rec;
    ASSERT_TRUE(packer.write_thpix_data_for_pack(&rec.r));
    EXPECT_EQ(bytes_of(rec.r.thpix_version, 4), QByteArray("\x00\x02\x01\x00", 4));
    EXPECT_EQ(bytes_of(rec.r.fact_temp_version, 4), QByteArray("\x00\x01\x00\x01", 4));
    EXPECT_EQ(+rec.r.dist_table[0], 0);
}

} // namespace

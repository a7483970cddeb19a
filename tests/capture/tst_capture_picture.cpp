// What a capture packs, read back with the picture reader.
#include "capture.h"
#include "capture_settings.h"
#include "capture_test_support.h"
#include "log_capture.h"
#include "raw_dump_picture.h"
#include "shape_messages.h"
#include "test_workdir.h"
#include "thpix_packer.h"
#include "thpix_unpacker.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fills a file in the working directory with one repeated byte. An existing file is replaced,
// which lets a test put in a file of the wrong size.
void write_file(const char* name, int size, char fill)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, fill));
}

// Runs whole captures with a known camera identity and source orientation, and hands back the path
// of the picture so that a test can open it with ReadBack.
class CapturePictureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before a capture runs, because the tests later compare the record read from the file
        // with this same object.
        camera.pn = "P7-0042";
        camera.sn = "SN20260105";
        camera.fw = "1.2.3";
        camera.gain = 1;
        source.record.image_rotate = THPIX_ROTATE_90;
        source.record.image_mir_flip = THPIX_MIRFLP_Y;
    }
    // Returns the path of the picture just written. It uses EXPECT because ASSERT cannot be used
    // in a function that returns a value, so after a failure the caller still gets whatever
    // last_file() holds. Two calls need a pause of over a millisecond between them, as the time in
    // the file name must differ.
    QString capture_once(const capture_frame_t& frame)
    {
        // The grab is 320 × 240 while the tests' frames are 256 × 192, so the sizes read back show
        // that they describe the frame and not the JPEG.
        capture.set_image(solid_image(320, 240, Qt::darkGreen));
        capture.start(true);
        EXPECT_TRUE(capture.is_armed());
        // Both calls read the source record as it is now, so shapes must be added before
        // capture_once is called.
        set_capture_frame(packer, frame, source.record);
        set_fixed_capture_settings(packer, camera, source.record);
        EXPECT_TRUE(capture.save_capture(packer));
        return capture.last_file();
    }
    // First member, so it is in place before capture makes its album folder.
    TestWorkdir wd;
    LogCapture log;
    Capture capture;
    ThpixPacker packer;
    capture_camera_t camera;
    ShapeRecord source;
};

} // namespace

TEST_F(CapturePictureTest, CaptureCarriesFrameOrientationPaletteAndFixedSettings)
{
    temp_measure_shape_info_t* line = source.add(THPIX_TM_SHAPE_LINE, 10, 20, 200, 150, "L1");
    // The node is filled through the returned pointer while the source owns it. The distance 2.0
    // and emissivity 0.9 differ from the 6.0 and 0.95 of the whole record, so taking one for the
    // other would show.
    line->dist = 2.0f;
    line->ems = 0.9f;
    line->ref_temp = 24.0f;
    line->max_temp = 40.5f;
    line->min_temp = 20.25f;
    line->avg_temp = 30.0f;
    line->max_temp_x = 180;
    line->max_temp_y = 140;
    line->min_temp_x = 12;
    line->min_temp_y = 22;
    // For a circle the second pair is not a corner: 30 is the radius and the last number stays 0.
    // The label takes more than one byte a character in UTF-8.
    source.add(THPIX_TM_SHAPE_CIRCLE, 128, 96, 30, 0, "圆");

    // A palette other than the helper's default of 300, so the number read back must have come
    // from this frame.
    const capture_frame_t frame = test_frame(256, 192, 500);
    const QString path = capture_once(frame);
    ReadBack back(path);
    // An ASSERT, as the record means nothing if the picture could not be opened.
    ASSERT_EQ(back.result, 0);
    const Thpix_AllData_t& r = back.r;

    EXPECT_EQ(int(r.image_org_type), int(ThpixPacker::IR_AND_TEMP));
    EXPECT_EQ(int(r.image_rotate), int(THPIX_ROTATE_90));
    EXPECT_EQ(int(r.image_mir_flip), int(THPIX_MIRFLP_Y));
    EXPECT_EQ(int(r.image_cur_color), 500);

    // 256 × 192 × 2 = 98304: the block has two bytes a pixel although the format is Y8 with 8
    // bits.
    EXPECT_EQ(quint64(r.ir_data_size), 98304u);
    EXPECT_EQ(int(r.ir_data_format), THPIX_FORMAT_Y8);
    EXPECT_EQ(int(r.ir_width), 256);
    EXPECT_EQ(int(r.ir_height), 192);
    EXPECT_EQ(int(r.ir_bit_num), 8);
    EXPECT_EQ(bytes(r.ir_data, r.ir_data_size), frame.grey);

    EXPECT_EQ(quint64(r.temp_data_size), 98304u);
    EXPECT_EQ(int(r.temp_data_format), THPIX_FORMAT_Y14);
    EXPECT_EQ(int(r.temp_width), 256);
    EXPECT_EQ(int(r.temp_height), 192);
    EXPECT_EQ(int(r.temp_bit_num), 16);
    // Raw temperatures pass through unchanged, so the whole block is compared without a tolerance.
    EXPECT_EQ(bytes(r.temp_data, r.temp_data_size), frame.temp);
    EXPECT_EQ(quint64(r.vl_data_size), 0u);

    expect_fixed_settings(r, camera);

    ASSERT_EQ(int(r.temp_measure_num), 2);
    const temp_measure_shape_info_t* n = r.temp_measure_shape_info;
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(int(n->type), THPIX_TM_SHAPE_LINE);
    EXPECT_EQ(QString::fromUtf8(n->label), "L1");
    EXPECT_EQ(int(n->x1), 10);
    EXPECT_EQ(int(n->y1), 20);
    EXPECT_EQ(int(n->x2_or_r1), 200);
    EXPECT_EQ(int(n->y2_or_r2), 150);
    EXPECT_FLOAT_EQ(float(n->dist), 2.0f);
    EXPECT_FLOAT_EQ(float(n->ems), 0.9f);
    EXPECT_FLOAT_EQ(float(n->ref_temp), 24.0f);
    EXPECT_FLOAT_EQ(float(n->max_temp), 40.5f);
    EXPECT_FLOAT_EQ(float(n->min_temp), 20.25f);
    EXPECT_FLOAT_EQ(float(n->avg_temp), 30.0f);
    // Positions travel as x in the low and y in the high 16 bits.
    EXPECT_EQ(int(n->max_temp_x), 180);
    // For the maximum at (180, 140) that is 140 × 65536 + 180 = 9175220. The two coordinates
    // differ, so swapped halves would fail here.
    EXPECT_EQ(int(n->max_temp_y), 140);
    EXPECT_EQ(int(n->min_temp_x), 12);
    EXPECT_EQ(int(n->min_temp_y), 22);
    n = n->next;
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(int(n->type), THPIX_TM_SHAPE_CIRCLE);
    EXPECT_EQ(QString::fromUtf8(n->label), QString::fromUtf8("圆"));
    EXPECT_EQ(int(n->x1), 128);
    EXPECT_EQ(int(n->x2_or_r1), 30);
}

TEST_F(CapturePictureTest, TwoCapturesCarryTheSameSettingsAndTheirOwnShapes)
{
    source.add(THPIX_TM_SHAPE_POINT, 5, 6, 0, 0, "P0");
    // Taken while the source holds one shape; the rectangle added afterwards must not appear in
    // this picture.
    const QString first = capture_once(test_frame(256, 192));
    source.add(THPIX_TM_SHAPE_RECTANGLE, 1, 2, 30, 40, "R0");
    // Changed between the captures, so the first picture must keep gain 1 while the second is
    // checked against the camera as it is now, with gain 0.
    camera.gain = 0;
    QThread::msleep(2);
    const QString second = capture_once(test_frame(256, 192));
    ASSERT_NE(first, second);

    // Both records are open at once, each with its own reader, so the shapes of one cannot stand
    // in for those of the other.
    ReadBack a(first), b(second);
    ASSERT_EQ(a.result, 0);
    ASSERT_EQ(b.result, 0);
    EXPECT_EQ(int(a.r.temp_measure_num), 1);
    EXPECT_EQ(int(b.r.temp_measure_num), 2);
    EXPECT_EQ(int(b.r.temp_measure_shape_info->next->type), THPIX_TM_SHAPE_RECTANGLE);
    EXPECT_EQ(int(a.r.fact_status_gain), 1);
    expect_fixed_settings(b.r, camera);
    EXPECT_EQ(quint64(b.r.ir_data_size), 98304u);
    EXPECT_EQ(quint64(b.r.temp_data_size), 98304u);
}

TEST_F(CapturePictureTest, InfraredBlockIsTheGreyPixelsThenZerosWhateverTheHandOffHolds)
{
    // A "Y8" source hands off one byte a pixel, a "YUYV" one two, with
    // zeros after the pixels; stray bytes there never reach the picture.
    for (int extra : {0, 256 * 192}) {
        capture_frame_t frame = test_frame(256, 192);
        // With extra = 0 the hand-off shrinks to 49152 bytes, one a pixel; otherwise it keeps its
        // 98304 and the second half is overwritten with 0x7f.
        frame.grey.resize(256 * 192 + extra);
        if (extra)
            frame.grey.replace(256 * 192, extra, QByteArray(extra, '\x7f'));
        QThread::msleep(2);
        ReadBack back(capture_once(frame));
        ASSERT_EQ(back.result, 0);
        // The same size for both hand-offs: the packed block is always two bytes a pixel here,
        // even when only one was supplied.
        ASSERT_EQ(quint64(back.r.ir_data_size), 98304u);
        const QByteArray ir = bytes(back.r.ir_data, back.r.ir_data_size);
        EXPECT_EQ(ir.left(256 * 192), frame.grey.left(256 * 192));
        EXPECT_EQ(ir.mid(256 * 192), QByteArray(256 * 192, '\0'));
    }
}

TEST_F(CapturePictureTest, RawDumpPictureAndACaptureAfterIt)
{
    // The sizes follow the dimensions checked below: 256 × 192 × 2 = 98304 and 1280 × 720 × 3 =
    // 2764800.
    write_file("ir_frame", 98304, 0x40);
    write_file("vl_frame", 2764800, 0x11);
    // Bytes 1 to 192, all different, so a shifted or reordered calibration block cannot pass the
    // comparison.
    QByteArray calib(192, '\0');
    for (int i = 0; i < calib.size(); ++i)
        calib[i] = char(i + 1);
    {
        QFile f("calib_result.bin");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(calib);
    }
    // The packing adds its data to an existing JPEG, so a plain one is written first.
    ASSERT_TRUE(capture.save_image(solid_image(64, 48, Qt::gray), "dump.jpg"));
    EXPECT_EQ(pack_raw_dump_picture("dump.jpg"), 0);
    EXPECT_TRUE(log.contains("debug", "pack_api_data_to_thpix rst: 0"));
    {
        // Opened in its own block, so the dump's record is released before the next capture
        // starts.
        ReadBack dump("dump.jpg");
        ASSERT_EQ(dump.result, 0);
        EXPECT_EQ(int(dump.r.image_org_type), int(ThpixPacker::IR_AND_VL));
        // The dump has mix type 1, where a capture carries 3.
        EXPECT_EQ(int(dump.r.mix_type), 1);
        EXPECT_EQ(quint64(dump.r.ir_data_size), 98304u);
        EXPECT_EQ(int(dump.r.ir_width), 256);
        EXPECT_EQ(int(dump.r.ir_height), 192);
        EXPECT_EQ(int(dump.r.ir_data_format), THPIX_FORMAT_Y8);
        EXPECT_EQ(quint64(dump.r.vl_data_size), 2764800u);
        EXPECT_EQ(int(dump.r.vl_width), 1280);
        EXPECT_EQ(int(dump.r.vl_height), 720);
        EXPECT_EQ(int(dump.r.vl_data_format), THPIX_FORMAT_RGB);
        EXPECT_EQ(quint64(dump.r.temp_data_size), 0u);
        // The calibration file comes back unchanged as the correction data, which
        // expect_fixed_settings requires to be zero in a capture.
        EXPECT_EQ(bytes(dump.r.correction_asix, 192), calib);
    }
    // The capture writer is not touched: the next capture still packs.
    const QString after = capture_once(test_frame(256, 192));
    ReadBack back(after);
    ASSERT_EQ(back.result, 0);
    EXPECT_EQ(int(back.r.image_org_type), int(ThpixPacker::IR_AND_TEMP));
    // No visible-light data from the dump may turn up in the capture.
    EXPECT_EQ(quint64(back.r.vl_data_size), 0u);
}

TEST_F(CapturePictureTest, RawDumpWithMissingOrShortFilePacksNothing)
{
    ASSERT_TRUE(capture.save_image(solid_image(64, 48, Qt::gray), "dump.jpg"));
    QFile jpeg("dump.jpg");
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    const QByteArray plain = jpeg.readAll();
    // Closed so that the packing finds the file free, and so that opening it again later reads
    // from the start.
    jpeg.close();

    write_file("ir_frame", 98304, 0x40);
    write_file("calib_result.bin", 192, 0x01);
    EXPECT_EQ(pack_raw_dump_picture("dump.jpg"), -1); // no "vl_frame"
    // 1000 bytes where 2764800 are needed: a file that exists but is too short is refused like a
    // missing one.
    write_file("vl_frame", 1000, 0x11);
    EXPECT_EQ(pack_raw_dump_picture("dump.jpg"), -1); // short "vl_frame"
    EXPECT_TRUE(log.contains("debug", "pack_api_data_to_thpix rst: -1"));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    // Comparing the whole file shows that neither failed attempt appended or changed a byte.
    EXPECT_EQ(jpeg.readAll(), plain);
}

TEST(ShapeMessages, OneListPerShapeInListOrder)
{
    LogCapture log;
    ShapeRecord source;
    // A record without shapes gives an empty list and an error in the log.
    EXPECT_TRUE(shape_messages(source.record).isEmpty());
    EXPECT_TRUE(log.contains("error", "temp measure number is 0"));

    source.add(THPIX_TM_SHAPE_POINT, 1, 2, 0, 0, "P0");
    source.add(THPIX_TM_SHAPE_LINE, 3, 4, 5, 6, "L0");
    // Type 7 is none of the four known shapes. It is logged and skipped, and the shapes after it
    // still come through.
    source.add(7, 9, 9, 9, 9, "odd");
    source.add(THPIX_TM_SHAPE_RECTANGLE, 7, 8, 9, 10, "R0");
    source.add(THPIX_TM_SHAPE_CIRCLE, 11, 12, 13, 0, "C0");
    // Each list holds the numbers the shape needs and its kind last: two for a point, four for a
    // line or rectangle, centre and radius for a circle.
    const QList<QVariantList> expected = {
        {1, 2, "point"}, {3, 4, 5, 6, "line"}, {7, 8, 9, 10, "rect"}, {11, 12, 13, "arc"}};
    EXPECT_EQ(shape_messages(source.record), expected);
    EXPECT_TRUE(log.contains("error", "TYPE ERROR"));

    // Never more nodes than the record counts.
    source.record.temp_measure_num = 2;
    // Five nodes are still linked, but the lowered count ends the walk after the point and the
    // line. ShapeRecord frees all five regardless.
    EXPECT_EQ(shape_messages(source.record).size(), 2);
}

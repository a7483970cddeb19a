// The frame source's picture side: opening, the accessors' answers, the
// temperature range of the rendering, the replay into bounded buffers, and
// bad picture files.
#include "camera_test_support.h"
#include "fusion.h"
#include "fusion_test_support.h"
#include "log_capture.h"
#include "picture_files.h"
#include "transfer_test_access.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// The override has to call SimcamTest::SetUp itself, otherwise the base fixture's preparation
// would be skipped.
class TransferPicture : public SimcamTest
{
protected:
    void SetUp() override
    {
        serial_opencv_under_thread_sanitizer();
        SimcamTest::SetUp();
    }
};

// The test picture has 256 * 192 = 49152 pixels; a Y8 image takes kN bytes, a fused RGB888 image 3
// * kN and the temperatures 2 * kN.
constexpr int kW = 256, kH = 192, kN = kW * kH;

// Copies the bytes rather than casting the pointer, which avoids alignment and aliasing trouble.
// Values are taken in the machine's byte order, and an odd last byte is dropped.
std::vector<uint16_t> as_values(const std::vector<uint8_t>& bytes)
{
    std::vector<uint16_t> v(bytes.size() / 2);
    std::memcpy(v.data(), bytes.data(), v.size() * 2);
    return v;
}

// One replayed pair into buffers of the given capacities, each followed by
// a guard area that must stay untouched.
struct replayed_t
{
    std::vector<uint8_t> image;
    std::vector<uint16_t> temp;
    bool image_guard_intact = true;
    bool temp_guard_intact = true;
};

// Counted in elements: 64 bytes behind the image, but 64 values, or 128 bytes, behind the
// temperatures.
constexpr int guard = 64;

// Both capacities are in bytes, so temp_bytes is halved for the 16-bit vector. The guard also
// keeps the pointers non-null at capacity 0. Bytes that the replay leaves unwritten come back as
// 0xA5.
replayed_t replay(Transfer& t, int image_bytes, int temp_bytes)
{
    std::vector<uint8_t> image(size_t(image_bytes) + guard, 0xA5);
    std::vector<uint16_t> temp(size_t(temp_bytes) / 2 + guard, 0xA5A5);
    // The Transfer cannot see how large the vectors are, so it has to be told their capacities
    // before stream_get copies.
    t.set_buffer_sizes(image_bytes, temp_bytes);
    EXPECT_TRUE(t.stream_get(image.data(), temp.data()));
    replayed_t out;
    for (int i = 0; i < guard; ++i) {
        out.image_guard_intact &= image[size_t(image_bytes) + i] == 0xA5;
        out.temp_guard_intact &= temp[size_t(temp_bytes) / 2 + i] == 0xA5A5;
    }
    image.resize(size_t(image_bytes));
    temp.resize(size_t(temp_bytes) / 2);
    out.image = image;
    out.temp = temp;
    return out;
}

// Asks for the sizes in the current mode, so a call after set_fusion_mode gets matching buffers.
replayed_t replay(Transfer& t) { return replay(t, t.image_frame_size(), t.temp_frame_size()); }

picture_spec_t dual_light()
{
    picture_spec_t spec;
    spec.visible = true;
    return spec;
}

struct accessors_t
{
    int width, height, fps, image_frame_size, temp_frame_size;
    QString image_format, temp_format;
    bool operator==(const accessors_t& o) const
    {
        return width == o.width && height == o.height && fps == o.fps && image_frame_size == o.image_frame_size
               && temp_frame_size == o.temp_frame_size && image_format == o.image_format
               && temp_format == o.temp_format;
    }
};

// gtest finds this by argument-dependent lookup in the same namespace and prints readable values
// when a comparison of accessors_t fails.
std::ostream& operator<<(std::ostream& os, const accessors_t& a)
{
    return os << a.width << "x" << a.height << " fps " << a.fps << " image " << a.image_frame_size << " "
              << a.image_format.toStdString() << " temp " << a.temp_frame_size << " " << a.temp_format.toStdString();
}

accessors_t accessors(Transfer& t)
{
    return {t.width(), t.height(), t.fps(), t.image_frame_size(), t.temp_frame_size(), t.image_format(),
            t.temp_format()};
}

TEST_F(TransferPicture, AccessorsAnswerForThePicture)
{
    Transfer t;
    ASSERT_TRUE(write_picture("single.jpg"));
    ASSERT_TRUE(write_picture("dual.jpg", dual_light()));

    ASSERT_TRUE(t.openfile("single.jpg"));
    // The image has one byte per pixel, 49152, and the temperatures two, 98304. A still picture
    // has no frame rate, so fps is 0.
    EXPECT_EQ(accessors(t), (accessors_t{kW, kH, 0, kN, kN * 2, "Y8", "Y14"}));
    EXPECT_FALSE(t.picture_is_dual_light());
    EXPECT_TRUE(t.fused_size().isEmpty());

    ASSERT_TRUE(t.openfile("dual.jpg"));
    EXPECT_TRUE(t.picture_is_dual_light());
    // Mode 1 (the start): the fused RGB888 image; the format stays the infrared one.
    EXPECT_EQ(accessors(t), (accessors_t{kW, kH, 0, kN * 3, kN * 2, "Y8", "Y14"}));
    EXPECT_EQ(t.fused_size(), QSize(kW, kH));
    // With picture-in-picture the replay carries the plain infrared image, so the size falls from
    // 147456 to 49152 bytes and no fused size is reported.
    t.set_fusion_mode(FUSION_MODE_PIP_VL_MAIN);
    EXPECT_EQ(accessors(t), (accessors_t{kW, kH, 0, kN, kN * 2, "Y8", "Y14"}));
    EXPECT_TRUE(t.fused_size().isEmpty());
    t.set_fusion_mode(FUSION_MODE_IR_ONLY);
    EXPECT_EQ(t.image_frame_size(), kN * 3);

    // Closed: the camera side answers again (no camera here).
    EXPECT_TRUE(t.close_file());
    EXPECT_EQ(accessors(t), (accessors_t{0, 0, 0, 0, 0, "YUYV", "Y16"}));
}

TEST_F(TransferPicture, IsothermSpanInRawUnitsOfThePicture)
{
    Transfer t;
    const ImageProcessor& renderer = TransferTestAccess::picture_processor(t);
    // No picture: the scale of "Y16".
    t.set_iso_color_span(-10.0, 200.0);
    // Y16 counts 64 units per kelvin: -10 C is 263.15 K, cut to 263, and 263 * 64 = 16832; 200 C
    // gives 473 * 64 = 30272.
    EXPECT_EQ(renderer.temp_range(), std::make_pair(uint16_t(16832), uint16_t(30272)));

    ASSERT_TRUE(write_picture("y14.jpg"));
    ASSERT_TRUE(t.openfile("y14.jpg"));
    t.set_iso_color_span(-10.0, 200.0);
    // Y14 counts 16 units per kelvin, so the same span gives 263 * 16 = 4208 and 473 * 16 = 7568.
    EXPECT_EQ(renderer.temp_range(), std::make_pair(uint16_t(4208), uint16_t(7568)));

    picture_spec_t y16;
    y16.temp_format = THPIX_FORMAT_Y16;
    ASSERT_TRUE(write_picture("y16.jpg", y16));
    ASSERT_TRUE(t.openfile("y16.jpg"));
    t.set_iso_color_span(-10.0, 200.0);
    EXPECT_EQ(renderer.temp_range(), std::make_pair(uint16_t(16832), uint16_t(30272)));
    // Cut to whole kelvin before scaling: 25.9 C is 299 K.
    t.set_iso_color_span(25.9, 25.9);
    // 25.9 + 273.15 = 299.05 is cut to 299, and 299 * 64 = 19136. Scaling first would give 19139.
    EXPECT_EQ(renderer.temp_range().first, 19136);
}

TEST_F(TransferPicture, Y14ReplayIsByteExact)
{
    Transfer t;
    picture_spec_t spec;
    ASSERT_TRUE(write_picture("y14.jpg", spec));
    ASSERT_TRUE(t.openfile("y14.jpg"));
    const replayed_t frame = replay(t);
    EXPECT_EQ(frame.image, picture_ir_block(spec));
    // Y14 values are already in sixteenths of a kelvin, so they pass through without conversion.
    EXPECT_EQ(frame.temp, as_values(picture_temp_block(spec)));
    EXPECT_TRUE(frame.image_guard_intact);
    EXPECT_TRUE(frame.temp_guard_intact);
}

TEST_F(TransferPicture, Y16ReplayIsShiftedToSixteenthsOfAKelvin)
{
    Transfer t;
    picture_spec_t spec;
    spec.temp_format = THPIX_FORMAT_Y16;
    spec.ir_format = THPIX_FORMAT_Y16;
    ASSERT_TRUE(write_picture("y16.jpg", spec));
    ASSERT_TRUE(t.openfile("y16.jpg"));
    EXPECT_EQ(t.image_format(), "Y16");
    const replayed_t frame = replay(t);
    ASSERT_EQ(frame.temp.size(), size_t(kN));
    // The file holds 64 units per kelvin and the replay 16, so each value loses its two lowest
    // bits: 19081 for 25 C becomes 4770. The samples cover both ends of the first row, a point in
    // row 96 and the last pixel.
    for (int i : {0, 1, 255, kN / 2 + 77, kN - 1})
        EXPECT_EQ(frame.temp[size_t(i)], picture_temp(i % kW, i / kW)) << i;
    // Only the temperatures are converted; a Y16 infrared block goes out as stored.
    EXPECT_EQ(frame.image, picture_ir_block(spec));
}

TEST_F(TransferPicture, ReplayNeverWritesBeyondTheBuffers)
{
    Transfer t;
    ASSERT_TRUE(write_picture("dual.jpg", dual_light()));
    ASSERT_TRUE(t.openfile("dual.jpg"));
    // Buffers of the picture-in-picture size while the fused image replays,
    // and the reverse, and buffers smaller than any block.
    for (int mode : {FUSION_MODE_IR_ONLY, FUSION_MODE_PIP_IR_MAIN}) {
        t.set_fusion_mode(mode);
        for (const std::pair<int, int>& sizes : {std::make_pair(kN, kN * 2), std::make_pair(kN * 3, kN * 2),
                                                 std::make_pair(100, 10), std::make_pair(0, 0)}) {
            // The helper also expects stream_get to answer true, so a buffer that is too small,
            // even one of 0 bytes, is no error.
            const replayed_t frame = replay(t, sizes.first, sizes.second);
            EXPECT_TRUE(frame.image_guard_intact) << mode << " " << sizes.first;
            EXPECT_TRUE(frame.temp_guard_intact) << mode << " " << sizes.second;
        }
    }
}

TEST_F(TransferPicture, DualLightReplayIsTheFusedImageInModesZeroToThree)
{
    Transfer t;
    const picture_spec_t spec = dual_light();
    ASSERT_TRUE(write_picture("dual.jpg", spec));
    ASSERT_TRUE(t.openfile("dual.jpg"));
    const replayed_t fused = replay(t);
    ASSERT_EQ(fused.image.size(), size_t(kN * 3));
    // A rendered picture, not the stored grey bytes nor zeros.
    EXPECT_NE(std::count(fused.image.begin(), fused.image.end(), 0), long(fused.image.size()));

    t.set_fusion_mode(FUSION_MODE_VL_ONLY);
    const replayed_t visible = replay(t);
    EXPECT_NE(visible.image, fused.image);

    t.set_fusion_mode(FUSION_MODE_PIP_VL_MAIN);
    EXPECT_EQ(replay(t).image, picture_ir_block(spec));
}

TEST_F(TransferPicture, ReplayIsPaced)
{
    Transfer t;
    ASSERT_TRUE(write_picture("single.jpg"));
    ASSERT_TRUE(write_picture("dual.jpg", dual_light()));
    ASSERT_TRUE(t.openfile("single.jpg"));
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 5; ++i)
        replay(t);
    // Only lower bounds are tested, 90 ms for five single frames and 144 ms for three fused ones,
    // so a slow machine cannot make the test fail.
    EXPECT_GE(clock.elapsed(), 5 * 18);
    ASSERT_TRUE(t.openfile("dual.jpg"));
    clock.restart();
    for (int i = 0; i < 3; ++i)
        replay(t);
    EXPECT_GE(clock.elapsed(), 3 * 48);
}

TEST_F(TransferPicture, OpeningLogsAndReplacesThePicture)
{
    Transfer t;
    LogCapture log;
    EXPECT_FALSE(t.openfile(QString()));
    EXPECT_TRUE(log.contains("error", "Transfer::openfile failed because thpix_path is empty"));

    picture_spec_t first;
    first.palette = 700;
    first.rotate = THPIX_ROTATE_90;
    ASSERT_TRUE(write_picture("first.jpg", first));
    picture_spec_t second;
    second.shapes = false;
    ASSERT_TRUE(write_picture("second.jpg", second));

    // The camera's orientation and shapes give way to the picture's.
    t.set_mirror(-1);
    t.add_temp_measure_shape_info({{"rect", QVariantList{1, 2, 3, 4}}});
    ASSERT_TRUE(t.openfile("first.jpg"));
    EXPECT_TRUE(log.contains("debug", "Transfer::openfile first.jpg"));
    EXPECT_EQ(log.count_text("Transfer::open_file close opened file first"), 0);
    const Thpix_AllData_t& r = t.picture_record();
    // The unary plus passes a copy of the value, so gtest does not bind a reference to the
    // record's field.
    EXPECT_EQ(+r.image_cur_color, 700);
    EXPECT_EQ(+r.image_rotate, THPIX_ROTATE_90);
    EXPECT_EQ(+r.image_mir_flip, THPIX_MIRFLP_ORIGIN);
    ASSERT_EQ(+r.temp_measure_num, 2);
    EXPECT_EQ(+r.temp_measure_shape_info->type, THPIX_TM_SHAPE_POINT);

    ASSERT_TRUE(t.openfile("second.jpg"));
    // The line appears once, for the second open, which closes the first picture. The second has
    // no shapes, so the earlier two must vanish.
    EXPECT_EQ(log.count_text("Transfer::open_file close opened file first"), 1);
    EXPECT_EQ(+t.picture_record().temp_measure_num, 0);
    EXPECT_EQ(+t.picture_record().image_cur_color, 500);
}

TEST_F(TransferPicture, FirstDualLightPictureKeepsItsShapes)
{
    Transfer t;
    ASSERT_TRUE(write_picture("dual.jpg", dual_light()));
    ASSERT_TRUE(t.openfile("dual.jpg"));
    EXPECT_EQ(+t.picture_record().temp_measure_num, 2);
    // A mode change on the open picture must not empty the shape list either.
    t.set_fusion_mode(FUSION_MODE_MEAN);
    EXPECT_EQ(+t.picture_record().temp_measure_num, 2);
}

TEST_F(TransferPicture, PaletteIsStoredAndRefusedCodesKeepTheDualPalette)
{
    Transfer t;
    ASSERT_TRUE(write_picture("dual.jpg", dual_light()));
    ASSERT_TRUE(t.openfile("dual.jpg"));
    const ImageProcessor& renderer = TransferTestAccess::picture_processor(t);
    EXPECT_TRUE(t.set_palette(900));
    EXPECT_EQ(+t.picture_record().image_cur_color, 900);
    // Code 900 becomes the palette name "YP0900" in the renderer, while the record keeps the
    // number.
    EXPECT_EQ(renderer.dual_palette(), "YP0900");
    const replayed_t ironbow = replay(t);
    // The renderer has no dual-light palette for 1200 and keeps the former one; the equal frames
    // show that the image did not change either.
    t.set_palette(1200);
    EXPECT_EQ(renderer.dual_palette(), "YP0900");
    EXPECT_EQ(replay(t).image, ironbow.image);
}

TEST_F(TransferPicture, DualLightWithoutAFusionSizeIsLoggedAndReplaysNothing)
{
    Transfer t;
    LogCapture log;
    picture_spec_t spec = dual_light();
    // Without a fusion size, openfile still succeeds and logs the error. The image size is then 0,
    // so the replay gets an image buffer of no capacity and must leave the guard behind it alone.
    spec.fusion_width = 0;
    spec.fusion_height = 0;
    ASSERT_TRUE(write_picture("nosize.jpg", spec));
    ASSERT_TRUE(t.openfile("nosize.jpg"));
    EXPECT_TRUE(log.contains("error", "Do not find width and height of mix image in picture"));
    EXPECT_EQ(t.image_frame_size(), 0);
    const replayed_t frame = replay(t);
    EXPECT_TRUE(frame.image_guard_intact);
    // Its infrared image still replays in the picture-in-picture modes.
    t.set_fusion_mode(FUSION_MODE_PIP_IR_MAIN);
    EXPECT_EQ(replay(t).image, picture_ir_block(spec));
}

// Files the reader must refuse: the fuzzer's committed regressions and a
// few made here. Each leaves the open picture as it was.
TEST_F(TransferPicture, BadFilesAreRefusedAndLeaveThePictureOpen)
{
    Transfer t;
    picture_spec_t spec;
    ASSERT_TRUE(write_picture("good.jpg", spec));
    ASSERT_TRUE(t.openfile("good.jpg"));
    const QByteArray good = [] {
        QFile f("good.jpg");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(good.isEmpty());

    QDir().mkpath("bad");
    // An ASSERT inside this lambda leaves only the lambda, so a failed write is recorded while the
    // test itself goes on.
    auto make = [](const QString& name, const QByteArray& bytes) {
        QFile f("bad/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    make("empty.jpg", QByteArray());
    make("truncated_half.jpg", good.left(good.size() / 2));
    make("truncated_end.jpg", good.left(good.size() - 3));
    make("garbage.jpg", QByteArray(5000, '\x5a'));
    QStringList bad;
    for (const QFileInfo& f : QDir("bad").entryInfoList(QDir::Files))
        bad << f.filePath();
    const QString source = QStringLiteral(ZENTIQ_SOURCE_DIR);
    // The regressions named "record_accepted_*" are valid records: they are
    // replayed with the corpus below.
    for (const QFileInfo& f : QDir(source + "/fuzz/thpix/regressions").entryInfoList(QDir::Files))
        if (!f.fileName().startsWith("record_accepted_"))
            bad << f.filePath();
    // The last two names cover a path that does not exist and one that is a directory.
    bad << source + "/fuzz/thpix/corpus/plain.jpg" << source + "/fuzz/thpix/corpus/generation1.jpg"
        << "missing.jpg" << "bad";

    // The address of the infrared data is kept to show that a refused file does not replace the
    // open picture's buffer.
    const uint8_t* ir = t.picture_record().ir_data;
    for (const QString& path : bad) {
        SCOPED_TRACE(path.toStdString());
        LogCapture log;
        EXPECT_FALSE(t.openfile(path));
        EXPECT_TRUE(log.contains("error", "Transfer::openfile " + path + " cannot be read"));
        EXPECT_TRUE(t.is_file_opened());
        EXPECT_EQ(+t.picture_record().ir_data, ir);
        EXPECT_EQ(replay(t).image, picture_ir_block(spec));
    }
}

// The corpus' valid pictures open or are refused, never crash, and what
// opens replays into buffers of its own sizes.
TEST_F(TransferPicture, CorpusPicturesReplayWithinTheirSizes)
{
    Transfer t;
    const QString fuzz = QStringLiteral(ZENTIQ_SOURCE_DIR) + "/fuzz/thpix";
    QFileInfoList pictures = QDir(fuzz + "/corpus").entryInfoList(QDir::Files);
    pictures += QDir(fuzz + "/regressions").entryInfoList({"record_accepted_*"}, QDir::Files);
    int opened = 0;
    for (const QFileInfo& f : pictures) {
        SCOPED_TRACE(f.fileName().toStdString());
        // Refusal is allowed here, so the loop goes on; the count of opened pictures keeps the
        // test from passing when every file was refused.
        if (!t.openfile(f.filePath()))
            continue;
        ++opened;
        for (int mode : {FUSION_MODE_IR_ONLY, FUSION_MODE_PIP_IR_MAIN}) {
            t.set_fusion_mode(mode);
            const replayed_t frame = replay(t);
            EXPECT_TRUE(frame.image_guard_intact);
            EXPECT_TRUE(frame.temp_guard_intact);
        }
    }
    EXPECT_GT(opened, 0);
}

// Settings change while the poller's thread replays: the fused image is
// swapped whole, so every replayed frame is one complete rendering.
TEST_F(TransferPicture, RenderingWhileReplayingGivesWholeFrames)
{
    Transfer t;
    ASSERT_TRUE(write_picture("dual.jpg", dual_light()));
    ASSERT_TRUE(t.openfile("dual.jpg"));
    std::vector<std::vector<uint8_t>> renderings;
    // Takes one reference frame per mode before the thread runs. The mode left set is
    // FUSION_MODE_IR_ONLY, so the poller's first frames also match a reference.
    for (int mode : {FUSION_MODE_VL_ONLY, FUSION_MODE_IR_ONLY}) {
        t.set_fusion_mode(mode);
        renderings.push_back(replay(t).image);
    }
    // If both were equal, a mix of the two could not be recognised. The check comes before the
    // thread starts, since returning with a joinable thread would end the process.
    ASSERT_NE(renderings[0], renderings[1]);

    std::atomic<bool> stop{false};
    std::atomic<int> frames{0}, torn{0};
    t.set_buffer_sizes(kN * 3, kN * 2);
    std::thread poller([&] {
        std::vector<uint8_t> image(size_t(kN) * 3);
        std::vector<uint16_t> temp(static_cast<size_t>(kN));
        while (!stop.load()) {
            t.stream_get(image.data(), temp.data());
            ++frames;
            // A frame copied partly from each rendering matches neither reference and counts as
            // torn.
            if (image != renderings[0] && image != renderings[1])
                ++torn;
        }
    });
    // Goes on for at least six switches and until three frames have been read, so that mode
    // changes and replays overlap.
    for (int i = 0; i < 6 || frames.load() < 3; ++i)
        t.set_fusion_mode(i % 2 ? FUSION_MODE_IR_ONLY : FUSION_MODE_VL_ONLY);
    // The poller uses t and the counters by reference, so it must be stopped and joined before the
    // result is read and they go out of scope.
    stop = true;
    poller.join();
    EXPECT_EQ(torn.load(), 0);
}

} // namespace

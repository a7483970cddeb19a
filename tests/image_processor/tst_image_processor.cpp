/*
 * Exercises the image processor through its public calls: adjustment settings, sizes and point
 * mapping, isotherm, palette, and the static file and sorting helpers. Each test that needs a
 * processor builds its own, so no setting carries over to another test. Refused calls mostly run
 * through with_log, which hands on the result while the log text is collected, and the state is
 * then read back to show that the refusal changed nothing. The file tests create a TestWorkdir
 * first and then use relative names.
 */
#include "image_processor.h"
#include "log_capture.h"
#include "palette.h"
#include "test_workdir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A file that cannot be opened and an empty file both give an empty array, so a test that must
// tell them apart also asks QFile::exists.
QByteArray read_all(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The write is attempted after a successful open, and a short write counts as failure. The file is
// closed when f goes out of scope, so the data can be read back as soon as this returns.
bool write_all(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

TEST(ImageProcessor, Defaults)
{
    ImageProcessor p;
    EXPECT_EQ(p.get_contrast(), 128u);
    EXPECT_EQ(p.get_sharpness(), 128u);
    EXPECT_EQ(p.get_brightness(), 128);
    EXPECT_EQ(p.resolution(), QSize(0, 0));
    EXPECT_EQ(p.get_fps(), 0);
    EXPECT_EQ(p.frame_size(), QSize(0, 0));
    EXPECT_EQ(p.target_size(), QSize(0, 0));
    // With both sizes still empty the ratios are 1, not the result of dividing by zero.
    EXPECT_EQ(p.scale_ratios(), std::make_pair(1.0, 1.0));
    EXPECT_TRUE(p.is_temp_range_enabled());
    EXPECT_EQ(p.temp_range(), std::make_pair(uint16_t(0), uint16_t(65535)));
    EXPECT_EQ(p.get_palette(), 100);
}

TEST(ImageProcessor, SettersAtTheirLimits)
{
    ImageProcessor p;
    // Member pointers let the three setters share one loop; what selects the matching getter in
    // value_of and text is the expected log message.
    const struct {
        const char* what;
        bool (ImageProcessor::*set)(unsigned);
        const char* text;
    } setters[] = {
        {"contrast", &ImageProcessor::set_contrast, "contrast value out of range"},
        {"sharpness", &ImageProcessor::set_sharpness, "sharpness value out of range"},
        {"brightness", &ImageProcessor::set_brightness, "brightness value out of range"},
    };
    // Brings the three getters to int. A name other than the first two falls through to
    // brightness, so a new row in the table needs a branch here as well.
    const auto value_of = [&p](const char* what) {
        return std::string(what) == "contrast" ? int(p.get_contrast())
             : std::string(what) == "sharpness" ? int(p.get_sharpness()) : p.get_brightness();
    };
    for (const auto& s : setters) {
        EXPECT_TRUE((p.*s.set)(0)) << s.what;
        EXPECT_EQ(value_of(s.what), 0);
        EXPECT_TRUE((p.*s.set)(255)) << s.what;
        EXPECT_EQ(value_of(s.what), 255);
        // 256 is the first value past the range, and 0xFFFFFFFF is what -1 becomes when converted
        // to unsigned. The 255 accepted just before must survive each refusal.
        for (unsigned bad : {256u, 1000u, 0xFFFFFFFFu}) {
            std::string log;
            EXPECT_FALSE(with_log(log, [&] { return (p.*s.set)(bad); })) << s.what << " " << bad;
            EXPECT_TRUE(logged(log, "error", s.text)) << log;
            EXPECT_EQ(value_of(s.what), 255) << s.what;
        }
    }
}

TEST(ImageProcessor, ResolutionAndFrameRate)
{
    ImageProcessor p;
    ASSERT_TRUE(p.set_resolution(256, 192));
    // Each pair has at least one side that is zero or negative. The first element spells out
    // std::pair so that the list type can be deduced for the plain braces after it.
    for (auto [w, h] : {std::pair{0, 192}, {256, 0}, {0, 0}, {-256, 192}, {256, -1}}) {
        std::string log;
        EXPECT_FALSE(with_log(log, [&] { return p.set_resolution(w, h); })) << w << "x" << h;
        EXPECT_TRUE(logged(log, "error", "invalid parameter value!")) << log;
        EXPECT_EQ(p.resolution(), QSize(256, 192));
    }
    std::string log;
    EXPECT_FALSE(with_log(log, [&] { return p.set_fps(0); }));
    EXPECT_TRUE(logged(log, "error", "invalid parameter value!")) << log;
    EXPECT_TRUE(p.set_fps(25));
    EXPECT_EQ(p.get_fps(), 25);

    p.reset();
    EXPECT_EQ(p.resolution(), QSize(0, 0));
    EXPECT_EQ(p.get_fps(), 0);
}

TEST(ImageProcessor, ResolutionSizesTheOwnIsotherm)
{
    // The processor's isotherm is disabled: it copies exactly the frame.
    ImageProcessor p;
    const std::vector<uint16_t> temp(4, 5000);
    const std::vector<uint8_t> grey(4, 9);
    const std::vector<uint8_t> rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::vector<uint8_t> out(12, 0);
    // The call succeeds although no resolution is set: the size is then 0 pixels, whatever number
    // of temperatures is passed.
    ASSERT_TRUE(p.isotherm_color(temp.data(), 4, grey.data(), rgb.data(), out.data()));
    EXPECT_EQ(out, std::vector<uint8_t>(12, 0));   // no size yet
    ASSERT_TRUE(p.set_resolution(2, 1));
    // The raw value 5000 is 5000 / 16 - 273.15 = 39.35 degrees, inside this span, so the expected
    // colours do not hinge on the temperatures.
    p.set_isotherm_span(-10.0, 200.0);
    ASSERT_TRUE(p.isotherm_color(temp.data(), 4, grey.data(), rgb.data(), out.data()));
    // 2 x 1 pixels make 6 bytes. The buffers hold four pixels, but the resolution sets the limit,
    // so the last 6 bytes stay 0.
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0}));
    std::string log;
    EXPECT_FALSE(with_log(log, [&] { return p.isotherm_color(nullptr, 4, grey.data(), rgb.data(), out.data()); }));
}

TEST(ImageProcessor, FrameAndTargetSizes)
{
    ImageProcessor p;
    EXPECT_FALSE(p.set_frame_size(QSize(0, 0)));
    ASSERT_TRUE(p.set_frame_size(QSize(256, 192)));
    ASSERT_TRUE(p.set_target_size(QSize(640, 512)));
    EXPECT_EQ(p.frame_size(), QSize(256, 192));
    EXPECT_EQ(p.target_size(), QSize(640, 512));
    EXPECT_EQ(p.scale_ratios().first, 2.5);
    // 512 / 192 has no exact binary form, so the float quotient widened to double differs from a
    // double quotient and the expected value must be computed the same way. 640 / 256 = 2.5 is
    // exact and needs no such care.
    EXPECT_EQ(p.scale_ratios().second, double(512.0f / 192.0f));   // divided in single precision

    EXPECT_FALSE(p.set_frame_size(QSize(0, 0)));
    EXPECT_FALSE(p.set_target_size(QSize(0, 0)));
    EXPECT_EQ(p.frame_size(), QSize(256, 192));
    EXPECT_EQ(p.target_size(), QSize(640, 512));

    // A size with one zero side is accepted, unlike QSize(0, 0). The width ratio is 640 / 640 = 1,
    // and the height ratio is 1 in place of 512 / 0.
    ASSERT_TRUE(p.set_frame_size(QSize(640, 0)));
    EXPECT_EQ(p.frame_size(), QSize(640, 0));
    EXPECT_EQ(p.scale_ratios(), std::make_pair(1.0, 1.0));
}

TEST(ImageProcessor, MapsPointsBetweenTheSizes)
{
    ImageProcessor p;
    ASSERT_TRUE(p.set_frame_size(QSize(256, 192)));
    ASSERT_TRUE(p.set_target_size(QSize(640, 480)));   // 2.5 both ways
    // -7 is not an expected result in either table, so finding it after a refused call shows that
    // nothing was written.
    int out[2] = {-7, -7};
    // Valid points run from 0 to 255 across and 0 to 191 down. The last one gives 255 * 2.5 =
    // 637.5 and 191 * 2.5 = 477.5, rounded to 638 and 478.
    const struct { QPoint p; bool ok; int x, y; } to_target[] = {
        {{0, 0}, true, 0, 0},
        {{1, 3}, true, 3, 8},         // 2.5 and 7.5 round away from zero
        {{255, 191}, true, 638, 478},
        {{256, 0}, false, 0, 0},
        {{0, 192}, false, 0, 0},
        {{-1, 0}, false, 0, 0},
        {{0, -1}, false, 0, 0},
    };
    for (const auto& c : to_target) {
        // Set again for every case, or a result left by the case before could pass for this one.
        out[0] = out[1] = -7;
        EXPECT_EQ(p.map_to_target(c.p, out), c.ok) << c.p.x() << "," << c.p.y();
        if (c.ok) {
            EXPECT_EQ(out[0], c.x);
            EXPECT_EQ(out[1], c.y);
        } else {
            EXPECT_EQ(out[0], -7);
        }
    }
    // The way back divides by 2.5 and checks twice: the point must lie in the 640 x 480 target,
    // and the rounded result must lie in the 256 x 192 frame. The point 639 passes the first check
    // and fails the second.
    const struct { QPoint p; bool ok; int x, y; } to_frame[] = {
        {{0, 0}, true, 0, 0},
        {{3, 8}, true, 1, 3},          // 1.2 and 3.2
        {{638, 478}, true, 255, 191},   // 255.2 and 191.2
        {{639, 0}, false, 0, 0},        // 255.6 rounds to 256, past the frame
        {{640, 0}, false, 0, 0},
        {{0, 480}, false, 0, 0},
        {{-3, 0}, false, 0, 0},
    };
    for (const auto& c : to_frame) {
        out[0] = out[1] = -7;
        EXPECT_EQ(p.map_to_frame(c.p, out), c.ok) << c.p.x() << "," << c.p.y();
        if (c.ok) {
            EXPECT_EQ(out[0], c.x);
            EXPECT_EQ(out[1], c.y);
        }
    }
    EXPECT_FALSE(p.map_to_target(QPoint(1, 1), nullptr));
    EXPECT_FALSE(p.map_to_frame(QPoint(1, 1), nullptr));

    // A result beyond the frame: 4 / 2.5 = 1.6 rounds to 2 in a frame of 2.
    ASSERT_TRUE(p.set_frame_size(QSize(2, 2)));
    ASSERT_TRUE(p.set_target_size(QSize(5, 5)));
    // 3 / 2.5 = 1.2 rounds to 1, the last valid index in a frame of 2.
    EXPECT_TRUE(p.map_to_frame(QPoint(3, 3), out));
    EXPECT_FALSE(p.map_to_frame(QPoint(4, 0), out));

    // A zero ratio is refused.
    ASSERT_TRUE(p.set_target_size(QSize(0, 5)));
    // Target width 0 over frame width 2 gives a ratio of 0, by which map_to_frame would have to
    // divide.
    EXPECT_EQ(p.scale_ratios().first, 0.0);
    EXPECT_FALSE(p.map_to_frame(QPoint(0, 0), out));
}

TEST(ImageProcessor, TemperatureRange)
{
    ImageProcessor p;
    p.set_temp_range(4210, 7570);
    // Switching the range off keeps its limits, so it can be switched on again without setting
    // them anew.
    p.set_temp_range_enabled(false);
    EXPECT_EQ(p.temp_range(), std::make_pair(uint16_t(4210), uint16_t(7570)));
    EXPECT_FALSE(p.is_temp_range_enabled());
}

TEST(ImageProcessor, ForwardsToItsOwnPalette)
{
    ImageProcessor p;
    std::string log;
    EXPECT_FALSE(with_log(log, [&] { return p.set_palette(150); }));
    EXPECT_TRUE(logged(log, "error", "color mode unsupported!")) << log;
    ASSERT_TRUE(p.set_palette(300));
    EXPECT_EQ(with_log(log, [&] { return p.get_palette(); }), 300);
    EXPECT_TRUE(logged(log, "debug", "cur_palette:300")) << log;

    const uint8_t grey[2] = {0, 255};
    uint8_t rgb[6] = {};
    ASSERT_TRUE(p.apply_palette(grey, 2, rgb));
    // The two pixels take the first and last entries of table YP0300, three bytes each in the
    // order red, green, blue.
    EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 6), (std::vector<uint8_t>{0x00, 0x00, 0x27, 0xFE, 0xFF, 0xC3}));
}

TEST(ImageProcessor, ReadFileReportsShortReads)
{
    TestWorkdir wd;
    ASSERT_TRUE(write_all("six", "abcdef"));
    char buffer[8];
    // The filler shows which bytes a read has touched: after reading 6 of 8, the last two must
    // still be x.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_TRUE(ImageProcessor::read_file("six", buffer, 6));
    EXPECT_EQ(QByteArray(buffer, 8), QByteArray("abcdefxx"));

    std::fill(std::begin(buffer), std::end(buffer), 'x');
    std::string log;
    EXPECT_FALSE(with_log(log, [&] { return ImageProcessor::read_file("six", buffer, 8); }));
    EXPECT_TRUE(logged(log, "error", "ImageProcessor::read_file short read of six: 6 of 8 bytes")) << log;
    // A short read reports failure but leaves the bytes it did get in the buffer, so a caller
    // cannot count on the old content after false.
    EXPECT_EQ(QByteArray(buffer, 8), QByteArray("abcdefxx"));

    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_FALSE(with_log(log, [&] { return ImageProcessor::read_file("missing", buffer, 4); }));
    EXPECT_TRUE(logged(log, "error", "ImageProcessor::read_file cannot open missing")) << log;
    EXPECT_EQ(QByteArray(buffer, 8), QByteArray(8, 'x'));

    // Zero bytes from an existing file is a success, while a null buffer with a length above zero
    // is refused.
    EXPECT_TRUE(ImageProcessor::read_file("six", buffer, 0));
    EXPECT_FALSE(with_log(log, [&] { return ImageProcessor::read_file("six", nullptr, 4); }));
}

TEST(ImageProcessor, WriteFileReplacesTheFile)
{
    TestWorkdir wd;
    // The old content is longer than the new, so a write that did not truncate would leave a
    // visible tail.
    ASSERT_TRUE(write_all("data", "a much longer old content"));
    EXPECT_TRUE(ImageProcessor::write_file("data", "new", 3));
    EXPECT_EQ(read_all("data"), QByteArray("new"));
    // A null pointer is accepted together with length 0 and still creates the file.
    EXPECT_TRUE(ImageProcessor::write_file("empty", nullptr, 0));
    EXPECT_TRUE(QFile::exists("empty"));
    EXPECT_EQ(read_all("empty"), QByteArray());

    // A path below a regular file cannot be written, whoever runs the test.
    std::string log;
    EXPECT_FALSE(with_log(log, [&] { return ImageProcessor::write_file("data/inner", "x", 1); }));
    EXPECT_TRUE(logged(log, "error", "ImageProcessor::write_file cannot write data/inner")) << log;
    EXPECT_EQ(read_all("data"), QByteArray("new"));
    EXPECT_FALSE(with_log(log, [&] { return ImageProcessor::write_file("other", nullptr, 4); }));
    // The null buffer has to be refused before the file is opened for writing, since opening would
    // already create it.
    EXPECT_FALSE(QFile::exists("other"));
}

TEST(ImageProcessor, SortsValuesAscending)
{
    // The 7 appears twice to show that duplicates are kept, and 65535 would sort first if the
    // values were compared as signed 16-bit numbers.
    QList<uint16_t> values = {7, 65535, 0, 7, 300};
    ImageProcessor::sort_values(values);
    EXPECT_EQ(values, (QList<uint16_t>{0, 7, 7, 300, 65535}));
    QList<uint16_t> empty;
    ImageProcessor::sort_values(empty);
    EXPECT_TRUE(empty.isEmpty());
}

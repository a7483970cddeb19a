/*
 * Contrast, brightness and sharpness of ImageProcessor are compared with slow, simple versions
 * written here. A test first stores a setting in the processor and then passes an image to the
 * matching adjust call, so the order of those calls matters. The comparisons are exact, which
 * makes the truncation to int part of the expected behaviour. The last tests deal with other pixel
 * formats, null images, and results that stay valid while the processor reuses memory.
 */
#include "image_processor.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <memory>
#include <random>

namespace {

int clamp255(int v)
{
    return std::clamp(v, 0, 255);
}

// Scales the distance from 128 by contrast / 128, with 0 replaced by 0.1 so that some contrast
// remains. At setting 0, value 0 becomes -12.8 + 128 = 115.2 and so 115. The fraction is cut
// before clamping.
int contrast_of(int v, int contrast)
{
    double k = clamp255(contrast) / 128.0;
    if (k == 0.0)
        k = 0.1;
    return clamp255(int((v - 128) * k + 128));
}

int brightness_of(int v, int brightness)
{
    const int b = clamp255(brightness);
    // Setting 0 shifts by -127 rather than -128, so it gives the same result as setting 1.
    return clamp255(v + (b == 0 ? -127 : b - 128));
}

// The sharpness filter pixel by pixel, column by column, through the
// QImage pixel accessors.
QImage sharpness_reference(const QImage& src, int s)
{
    // The copy supplies the outermost rows and columns, which the loops below leave out because
    // they lack a full set of neighbours.
    QImage out = src.copy();
    // The strength is 0 at 128 and rises to just under 1 at 255, but falls only to -0.3 at 0,
    // where the filter softens. Setting 192 gives 0.5 and setting 64 gives -0.15.
    const double f = s >= 128 ? (std::min(s, 255) - 128) / 128.0 : (std::max(s, 0) - 128) / 128.0 * 0.3;
    // The weights add up to 1, so an area of one colour is unchanged at any strength.
    const int kernel[3][3] = {{0, -1, 0}, {-1, 5, -1}, {0, -1, 0}};
    for (int x = 1; x < src.width() - 1; ++x) {
        for (int y = 1; y < src.height() - 1; ++y) {
            int channel[3];
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Neighbours are read from src, not out, so pixels already filtered do not
                        // feed into the next ones.
                        const QRgb q = src.pixel(x + dx, y + dy);
                        const int v = c == 0 ? qRed(q) : c == 1 ? qGreen(q) : qBlue(q);
                        sum += kernel[dy + 1][dx + 1] * v;
                    }
                const QRgb q = src.pixel(x, y);
                const int p = c == 0 ? qRed(q) : c == 1 ? qGreen(q) : qBlue(q);
                // The sum itself is not clamped beforehand; only the blended value is cut to an
                // int and limited.
                channel[c] = clamp255(int(p + (sum - p) * f));
            }
            out.setPixel(x, y, qRgba(channel[0], channel[1], channel[2], 255));
        }
    }
    return out;
}

QImage random_image(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image.scanLine(y);
        // Only pixel bytes are filled. A row can end in padding: 7 pixels take 21 bytes of a
        // 24-byte row.
        for (int i = 0; i < width * 3; ++i) {
            const unsigned r = random() % 8;
            row[i] = r == 0 ? 0 : r == 1 ? 255 : uint8_t(random());   // many extremes
        }
    }
    return image;
}

// A 256 x 1 image whose channels run through every value.
QImage all_values_image()
{
    QImage image(256, 1, QImage::Format_RGB888);
    for (int v = 0; v < 256; ++v)
        image.setPixel(v, 0, qRgb(v, 255 - v, (v * 7) % 256));
    return image;
}

// map takes a channel value and the setting and returns the expected value. A failed ASSERT leaves
// just this helper, so a caller's loop goes on to the next setting.
void expect_channels(const QImage& result, const QImage& src, int (*map)(int, int), int setting)
{
    ASSERT_EQ(result.size(), src.size());
    ASSERT_EQ(result.format(), src.format());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb s = src.pixel(x, y), r = result.pixel(x, y);
            ASSERT_EQ(qRed(r), map(qRed(s), setting)) << setting << " at " << x;
            ASSERT_EQ(qGreen(r), map(qGreen(s), setting)) << setting << " at " << x;
            ASSERT_EQ(qBlue(r), map(qBlue(s), setting)) << setting << " at " << x;
            ASSERT_EQ(qAlpha(r), 255);
        }
}

} // namespace

TEST(Contrast, GivenValues)
{
    ImageProcessor processor;
    QImage image(2, 1, QImage::Format_RGB888);
    image.setPixel(0, 0, qRgb(0, 64, 128));
    image.setPixel(1, 0, qRgb(255, 192, 127));

    ASSERT_TRUE(processor.set_contrast(0));
    QImage flat = processor.adjust_contrast(image);
    EXPECT_EQ(flat.pixel(0, 0), qRgb(115, 121, 128));
    EXPECT_EQ(flat.pixel(1, 0), qRgb(140, 134, 127));

    ASSERT_TRUE(processor.set_contrast(255));
    QImage steep = processor.adjust_contrast(image);
    EXPECT_EQ(qGreen(steep.pixel(0, 0)), 0);     // (64 - 128) * 1.9921875 + 128 = 0.5
    EXPECT_EQ(qGreen(steep.pixel(1, 0)), 255);
    EXPECT_EQ(qRed(steep.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(steep.pixel(1, 0)), 255);

    // At 128 the factor is exactly 1, so the image has to come back unchanged.
    ASSERT_TRUE(processor.set_contrast(128));
    EXPECT_EQ(processor.adjust_contrast(image), image);
}

TEST(Contrast, EverySettingOnEveryValue)
{
    ImageProcessor processor;
    const QImage image = all_values_image();
    for (int c = 0; c < 256; ++c) {
        ASSERT_TRUE(processor.set_contrast(unsigned(c)));
        expect_channels(processor.adjust_contrast(image), image, contrast_of, c);
    }
}

TEST(Brightness, EverySettingOnEveryValue)
{
    ImageProcessor processor;
    const QImage image = all_values_image();
    // 0 and 1 check the special case at the bottom, and 127 to 129 check both sides of the neutral
    // setting.
    for (int b : {0, 1, 64, 127, 128, 129, 200, 255}) {
        ASSERT_TRUE(processor.set_brightness(unsigned(b)));
        EXPECT_EQ(processor.get_brightness(), b);
        expect_channels(processor.adjust_brightness(image), image, brightness_of, b);
    }
    ASSERT_TRUE(processor.set_brightness(0));
    EXPECT_EQ(qRed(processor.adjust_brightness(image).pixel(200, 0)), 73);   // 200 - 127
}

TEST(Sharpness, ThreeByThreeByHand)
{
    // Centre (100, 200, 10), neighbours (91, 180, 40), corners (0, 0, 0).
    QImage image(3, 3, QImage::Format_RGB888);
    image.fill(Qt::black);
    // Only these four pixels carry weight in the kernel; the black corners count as 0. For red the
    // sum is 5 * 100 - 4 * 91 = 136, which is 36 above the centre.
    for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {2, 1}, {1, 2}})
        image.setPixel(x, y, qRgb(91, 180, 40));
    image.setPixel(1, 1, qRgb(100, 200, 10));

    ImageProcessor processor;
    // sum - p = 4p - neighbours: red 36, green 80, blue -120.
    const struct { unsigned sharpness; QRgb centre; } cases[] = {
        {192, qRgb(118, 240, 0)},   // f = 0.5: 100 + 18, 200 + 40, 10 - 60 -> 0
        {255, qRgb(135, 255, 0)},   // f = 0.9921875: 135.7, 279.4 -> 255
        {64, qRgb(94, 188, 28)},    // f = -0.15: 94.6, 188, 28
        {0, qRgb(89, 176, 46)},     // f = -0.3: 89.2, 176, 46
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(processor.set_sharpness(c.sharpness));
        const QImage out = processor.adjust_sharpness(image);
        EXPECT_EQ(out.pixel(1, 1), c.centre) << c.sharpness << ": " << std::hex << out.pixel(1, 1);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (x != 1 || y != 1) {
                    EXPECT_EQ(out.pixel(x, y), image.pixel(x, y)) << x << "," << y;
                }
    }
}

TEST(Sharpness, EverySettingAgreesWithThePixelByPixelFilter)
{
    ImageProcessor processor;
    for (auto [w, h] : {std::pair{7, 5}, {3, 3}, {33, 4}}) {
        const QImage image = random_image(w, h, unsigned(w * h));
        for (int s = 0; s < 256; ++s) {
            ASSERT_TRUE(processor.set_sharpness(unsigned(s)));
            const QImage out = processor.adjust_sharpness(image);
            ASSERT_EQ(out, sharpness_reference(image, s)) << w << "x" << h << " sharpness " << s;
        }
    }
}

TEST(Sharpness, NeutralSettingAndSmallImagesAreCopied)
{
    ImageProcessor processor;
    const QImage image = random_image(9, 6, 3);
    EXPECT_EQ(processor.adjust_sharpness(image), image);   // 128
    ASSERT_TRUE(processor.set_sharpness(255));
    // An image less than 3 pixels wide or high has no inner pixel to filter, even at full
    // strength.
    for (auto [w, h] : {std::pair{2, 9}, {9, 2}, {1, 1}, {2, 2}}) {
        const QImage small = random_image(w, h, 5);
        EXPECT_EQ(processor.adjust_sharpness(small), small) << w << "x" << h;
    }
}

TEST(Adjust, OtherFormatsKeepTheirFormat)
{
    ImageProcessor processor;
    ASSERT_TRUE(processor.set_contrast(255));
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(64, 192, 128, 10));
    argb.setPixel(1, 0, qRgba(0, 255, 100, 255));
    const QImage out = processor.adjust_contrast(argb);
    ASSERT_EQ(out.format(), QImage::Format_ARGB32);
    // Alpha 10 comes back as 255, so the format is kept but transparency is not. The blue 100 of
    // the second pixel becomes -28 * 1.9921875 + 128 = 72.2 and so 72.
    EXPECT_EQ(out.pixel(0, 0), qRgba(0, 255, 128, 255));
    EXPECT_EQ(out.pixel(1, 0), qRgba(0, 255, 72, 255));
}

TEST(Adjust, NullImageGivesNullImage)
{
    ImageProcessor processor;
    // A setting other than 128 keeps the null image from passing merely because a neutral filter
    // copies its input.
    processor.set_sharpness(200);
    EXPECT_TRUE(processor.adjust_contrast(QImage()).isNull());
    EXPECT_TRUE(processor.adjust_sharpness(QImage()).isNull());
    EXPECT_TRUE(processor.adjust_brightness(QImage()).isNull());
}

TEST(Adjust, ResultsHandedOnAreNeverRewritten)
{
    auto processor = std::make_unique<ImageProcessor>();
    const QImage image = random_image(16, 8, 11);
    const QImage argument_copy = image.copy();

    std::vector<QImage> held;
    std::vector<QImage> expected;
    for (int c = 0; c < 8; ++c) {
        ASSERT_TRUE(processor->set_contrast(unsigned(100 + 20 * c)));
        held.push_back(processor->adjust_contrast(image));
        // copy() makes separate pixels. A plain QImage assignment would share them with the held
        // result, and an overwrite would then change both sides of the comparison.
        expected.push_back(held.back().copy());
        // Results dropped at once are reused; they must not disturb the held ones.
        for (int k = 0; k < 3; ++k)
            processor->adjust_sharpness(processor->adjust_contrast(image));
    }
    processor.reset();   // the results own their pixels
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(held[i], expected[i]) << i;
    EXPECT_EQ(image, argument_copy);
}

TEST(Adjust, ChainedResultsAreCorrectWhenReused)
{
    ImageProcessor processor;
    ASSERT_TRUE(processor.set_contrast(180));
    ASSERT_TRUE(processor.set_sharpness(220));
    const QImage image = random_image(12, 7, 21);
    // The expected image comes from the reference filter, so the reused buffers of the loop are
    // not compared with their own output.
    const QImage expected = sharpness_reference(processor.adjust_contrast(image), 220);
    for (int frame = 0; frame < 5; ++frame) {
        // The contrast result is a temporary that dies at the end of this statement, which leaves
        // its memory free for the next round.
        const QImage shown = processor.adjust_sharpness(processor.adjust_contrast(image));
        EXPECT_EQ(shown, expected) << frame;
    }
}

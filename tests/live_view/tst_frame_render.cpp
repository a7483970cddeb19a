// The working images of the display pipeline on hand-made frames.
#include "color_bar.h"
#include "frame_render.h"
#include "isothermcolor.h"
#include "palette_selector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<uint8_t> grey_of(const FrameRender& r) { return {r.grey(), r.grey() + r.grey_size()}; }

uint16_t raw(double celsius) { return uint16_t(std::lround((celsius + 273.15) * 16.0)); }

PaletteSelector palette(int code)
{
    PaletteSelector p;
    p.set_palette(code);
    return p;
}

QRgb colour(const PaletteSelector& p, uint8_t grey)
{
    uint8_t rgb[3];
    p.apply(&grey, 1, rgb);
    return qRgb(rgb[0], rgb[1], rgb[2]);
}

} // namespace

TEST(FrameRender, GreyByImageFormat)
{
    // Four pixels; the part's bytes are 0x10, 0x11, 0x20, 0x21, ...
    const uint8_t part[8] = {0x10, 0x11, 0x20, 0x21, 0x30, 0x31, 0x40, 0x41};
    const struct {
        const char* format;
        int bytes;      // of the image part
        int pixels;
        std::vector<uint8_t> grey;
    } cases[] = {
        {"YUYV", 8, 4, {0x10, 0x20, 0x30, 0x40, 0, 0, 0, 0}},
        {"Y16", 8, 4, {0x10, 0x20, 0x30, 0x40, 0, 0, 0, 0}},
        {"Y8", 4, 4, {0x10, 0x11, 0x20, 0x21}},
        // A Y8 part larger than the frame: only the frame's pixels are read.
        {"Y8", 8, 4, {0x10, 0x11, 0x20, 0x21, 0, 0, 0, 0}},
        // Parts shorter than the frame leave the rest black.
        {"Y8", 2, 4, {0x10, 0x11, 0, 0}},
        {"YUYV", 4, 4, {0x10, 0x20, 0, 0}},
        {"Y16", 5, 4, {0x10, 0x20, 0, 0, 0}},
        // Formats without a grey conversion give a black frame.
        {"RGB", 8, 4, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"", 8, 4, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    FrameRender r;
    for (const auto& k : cases) {
        r.make_grey(k.format, part, k.bytes, k.pixels);
        EXPECT_EQ(grey_of(r), k.grey) << k.format << " " << k.bytes;
    }
    // The previous frame's pixels never show through.
    r.make_grey("YUYV", part, 8, 4);
    r.make_grey("Y8", part, 1, 4);
    EXPECT_EQ(grey_of(r), (std::vector<uint8_t>{0x10, 0, 0, 0}));
    r.make_grey("YUYV", nullptr, 8, 4);
    EXPECT_EQ(grey_of(r), std::vector<uint8_t>(8, 0));
}

TEST(FrameRender, ColourThroughPaletteOfEveryWidth)
{
    const PaletteSelector p = palette(300);
    ColorBar bar;
    IsothermColor iso;
    // Widths whose RGB888 rows are and are not padded to four bytes.
    for (int w : {1, 3, 4, 5, 256}) {
        const int h = 3;
        std::vector<uint8_t> part(size_t(w * h));
        for (size_t i = 0; i < part.size(); ++i)
            part[i] = uint8_t(i * 7);
        FrameRender r;
        r.make_grey("Y8", part.data(), int(part.size()), w * h);
        const QImage image = r.colour(bar, p, iso, nullptr, 0, w, h);
        ASSERT_EQ(image.size(), QSize(w, h));
        ASSERT_EQ(image.format(), QImage::Format_RGB888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(image.pixel(x, y), colour(p, part[size_t(y * w + x)])) << w << ":" << x << "," << y;
    }
}

TEST(FrameRender, ImageOwnsItsPixels)
{
    const PaletteSelector p = palette(100);
    ColorBar bar;
    IsothermColor iso;
    const uint8_t first[4] = {10, 20, 30, 40};
    const uint8_t second[4] = {200, 200, 200, 200};
    FrameRender r;
    r.make_grey("Y8", first, 4, 4);
    const QImage kept = r.colour(bar, p, iso, nullptr, 0, 2, 2);
    r.make_grey("Y8", second, 4, 4);
    const QImage next = r.colour(bar, p, iso, nullptr, 0, 2, 2);
    EXPECT_EQ(kept.pixel(0, 0), colour(p, 10));
    EXPECT_EQ(next.pixel(0, 0), colour(p, 200));
    EXPECT_NE(kept.constBits(), next.constBits());
}

TEST(FrameRender, ColourBarStretchesAndIsothermGreysByTemperature)
{
    const PaletteSelector p = palette(300);
    // Four pixels at 0, 20, 40 and 80 C with grey levels 40, 60, 80, 120.
    const uint16_t temp[4] = {raw(0), raw(20), raw(40), raw(80)};
    const uint8_t grey[4] = {40, 60, 80, 120};
    ColorBar bar;
    bar.init(2, 2);
    bar.set_span(0.0, 80.0);
    IsothermColor iso;
    iso.init(2, 2);
    iso.set_span(10.0, 50.0);
    FrameRender r;
    r.make_grey("Y8", grey, 4, 4);

    // Disabled: palette of the grey levels.
    QImage image = r.colour(bar, p, iso, temp, 4, 2, 2);
    EXPECT_EQ(image.pixel(0, 0), colour(p, 40));
    EXPECT_EQ(image.pixel(1, 1), colour(p, 120));

    // The colour bar maps the span's coldest and hottest pixels to the
    // palette's ends, as the colour bar itself stretches them.
    bar.set_enabled(true);
    uint8_t stretched[4];
    bar.image_colorbar(temp, 4, grey, stretched);
    image = r.colour(bar, p, iso, temp, 4, 2, 2);
    EXPECT_EQ(stretched[0], 0);
    EXPECT_EQ(stretched[3], 255);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(image.pixel(i % 2, i / 2), colour(p, stretched[i])) << i;

    // The isotherm greys the pixels outside 10 ... 50 C with their stretched grey.
    iso.set_enabled(true);
    image = r.colour(bar, p, iso, temp, 4, 2, 2);
    EXPECT_EQ(image.pixel(0, 0), qRgb(stretched[0], stretched[0], stretched[0]));
    EXPECT_EQ(image.pixel(1, 0), colour(p, stretched[1]));
    EXPECT_EQ(image.pixel(0, 1), colour(p, stretched[2]));
    EXPECT_EQ(image.pixel(1, 1), qRgb(stretched[3], stretched[3], stretched[3]));

    // Too few temperatures for the frame: neither step runs.
    image = r.colour(bar, p, iso, temp, 3, 2, 2);
    EXPECT_EQ(image.pixel(0, 0), colour(p, 40));
    EXPECT_EQ(image.pixel(1, 1), colour(p, 120));
    image = r.colour(bar, p, iso, nullptr, 4, 2, 2);
    EXPECT_EQ(image.pixel(1, 1), colour(p, 120));

    // Components set up for another frame size are not applied.
    bar.init(4, 4);
    iso.init(4, 4);
    image = r.colour(bar, p, iso, temp, 4, 2, 2);
    EXPECT_EQ(image.pixel(0, 0), colour(p, 40));
    EXPECT_EQ(image.pixel(1, 1), colour(p, 120));
}

TEST(FrameRender, NoImageWithoutGreyPixels)
{
    const PaletteSelector p = palette(300);
    ColorBar bar;
    IsothermColor iso;
    FrameRender r;
    EXPECT_TRUE(r.colour(bar, p, iso, nullptr, 0, 2, 2).isNull());
    const uint8_t grey[4] = {1, 2, 3, 4};
    r.make_grey("Y8", grey, 4, 4);
    EXPECT_TRUE(r.colour(bar, p, iso, nullptr, 0, 4, 4).isNull());
    EXPECT_TRUE(r.colour(bar, p, iso, nullptr, 0, 0, 4).isNull());
}

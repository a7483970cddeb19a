/*
 * Runs the fusion classes directly on tiny hand-made images and compares the packed pixels with
 * values worked out by hand. No context or camera geometry takes part: an Inputs object holds the
 * resampled images with their masks, a test fills them and sets palette and parameters on a mode
 * object, and run() hands them to process() and returns the result. Palettes are selected by name,
 * so the fixture registers the test palettes beforehand. The last part covers the hue conversion
 * and HueColoring, which keeps a reference grey from one pass to the next.
 */
#include "fusion_modes.h"
#include "fusion_test_support.h"
#include "hue_coloring.h"
#include "palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Three resampled inputs with explicit masks.
struct Inputs
{
    // The images hold pointers into the two mask vectors. A mask may change its contents but must
    // not grow, because a reallocation would leave the pointer dangling. The pointers are set in
    // the body since the vectors are declared after the images and are built later.
    Inputs(int rows, int cols) : visible(rows, cols), infrared(rows, cols), temperature(rows, cols),
        vis_mask(rows * cols, 1), ir_mask(rows * cols, 1)
    {
        visible.valid = vis_mask.data();
        infrared.valid = ir_mask.data();
    }
    int count() const { return infrared.rows * infrared.cols; }
    void set_visible(int i, int r, int g, int b)
    {
        visible.data[3 * i] = static_cast<std::uint8_t>(r);
        visible.data[3 * i + 1] = static_cast<std::uint8_t>(g);
        visible.data[3 * i + 2] = static_cast<std::uint8_t>(b);
    }
    std::vector<std::uint32_t> run(Fusion& f)
    {
        // The marker value tells pixels that a mode leaves unwritten from those it sets to black.
        std::vector<std::uint32_t> out(count(), 0x12345678u);
        f.process(visible, infrared, temperature, out.data());
        return out;
    }
    Image<3> visible;
    Image<1> infrared;
    Temperature temperature;
    std::vector<std::uint8_t> vis_mask;
    std::vector<std::uint8_t> ir_mask;
};

class FusionModes : public testing::Test
{
protected:
    void SetUp() override { register_test_palettes(); }
};

// 2 x 2 images: pixel 0 has both sources, 1 only visible, 2 only infrared,
// 3 neither. Visible (200, 100, 50) has luminance (77*200 + 150*100 +
// 29*50) >> 8 = 124; infrared grey 40 is (40, 215, 20) in TEST01.
Inputs mask_cases()
{
    Inputs in(2, 2);
    for (int i = 0; i < 4; ++i) {
        in.set_visible(i, 200, 100, 50);
        in.infrared.data[i] = 40;
        in.temperature.data[i] = 500;
    }
    in.vis_mask = {1, 1, 0, 0};
    in.ir_mask = {1, 0, 1, 0};
    return in;
}

TEST_F(FusionModes, PixelsWithoutSourceFollowTheRules)
{
    const std::uint32_t black = rgb(0, 0, 0);
    const std::uint32_t vis = rgb(200, 100, 50);
    const std::uint32_t ir = rgb(40, 215, 20);
    const std::uint32_t lum = grey(124);
    // MeanFusion at 128: (124 * 128 + c * 128) >> 8 per channel.
    const std::uint32_t blend = rgb((124 + 40) / 2, (124 + 215) / 2, (124 + 20) / 2);

    VLOnly vl;
    IROnly iro;
    MeanFusion mean;
    LPYFusion lpy;
    for (PseudoColorFusion* f : {static_cast<PseudoColorFusion*>(&iro), static_cast<PseudoColorFusion*>(&mean),
                                 static_cast<PseudoColorFusion*>(&lpy)})
        f->set_palette("TEST01");
    // VLOnly goes by the visible mask alone, IROnly and LPYFusion by the infrared one. MeanFusion
    // takes whichever source a pixel has: pixel 1 is plain luminance and pixel 2 plain
    // pseudo-colour, neither of them darkened by a blend with nothing.
    struct Case
    {
        const char* name;
        Fusion* fusion;
        std::vector<std::uint32_t> expected;
    };
    // LPYFusion: a uniform visible image has no detail, so V = C.
    const Case cases[] = {
        {"VLOnly", &vl, {vis, vis, black, black}},
        {"IROnly", &iro, {ir, black, ir, black}},
        {"MeanFusion", &mean, {blend, lum, ir, black}},
        {"LPYFusion", &lpy, {ir, black, ir, black}},
    };
    for (const Case& c : cases) {
        Inputs in = mask_cases();
        EXPECT_EQ(in.run(*c.fusion), c.expected) << c.name;
    }
}

TEST_F(FusionModes, MeanWeightEnds)
{
    MeanFusion mean;
    mean.set_palette("TEST01");
    Inputs in = mask_cases();
    // Parameter 0 is the luminance weight in 256ths. At 64, red comes to (124 * 64 + 40 * 192) >>
    // 8 = 15616 >> 8 = 61.
    mean.set_param(0, 0);
    EXPECT_EQ(in.run(mean)[0], rgb(40, 215, 20)); // pure pseudo-colour
    mean.set_param(0, 256);
    EXPECT_EQ(in.run(mean)[0], grey(124)); // pure luminance
    mean.set_param(0, 64);
    EXPECT_EQ(in.run(mean)[0], rgb((124 * 64 + 40 * 192) >> 8, (124 * 64 + 215 * 192) >> 8,
                                   (124 * 64 + 20 * 192) >> 8));
    mean.set_param(1, 7); // not a mean parameter
    EXPECT_EQ(mean.weight, 64);
}

TEST_F(FusionModes, TemperatureRangeTurnsInfraredGrey)
{
    MeanFusion mean;
    mean.set_palette("TEST01");
    IROnly iro;
    iro.set_palette("TEST01");
    for (Fusion* f : {static_cast<Fusion*>(&mean), static_cast<Fusion*>(&iro)}) {
        // The range decides only whether the infrared grey goes through the palette; blending is
        // unaffected. With 500 above 499, MeanFusion mixes luminance 124 with plain grey 40 and
        // gets 82 in all three channels.
        f->range_enabled = 1;
        f->range_low = 400;
        f->range_high = 499; // the pixels' 500 lies above
    }
    Inputs in = mask_cases();
    EXPECT_EQ(in.run(mean)[0], rgb((124 + 40) / 2, (124 + 40) / 2, (124 + 40) / 2));
    EXPECT_EQ(in.run(iro)[2], grey(40));
    iro.range_high = 500; // inclusive
    EXPECT_EQ(in.run(iro)[2], rgb(40, 215, 20));
    // With the check switched off the limits are not consulted, so 7 ... 7 does not turn the pixel
    // grey.
    iro.range_enabled = 0;
    iro.range_low = iro.range_high = 7;
    EXPECT_EQ(in.run(iro)[2], rgb(40, 215, 20));
}

TEST_F(FusionModes, GreyPaletteReproducesTheInfraredGrey)
{
    IROnly iro;
    EXPECT_EQ(iro.palette(), "YP0100");
    Inputs in(16, 16);
    for (int i = 0; i < in.count(); ++i)
        in.infrared.data[i] = static_cast<std::uint8_t>(i);
    // The 256 pixels hold each grey level once. The output has a full top byte and the level in
    // the three colour bytes: 40 becomes 0xFF282828.
    const std::vector<std::uint32_t> out = in.run(iro);
    for (int i = 0; i < in.count(); ++i)
        ASSERT_EQ(out[i], 0xFF000000u | static_cast<std::uint32_t>(i) * 0x010101u);
}

TEST_F(FusionModes, DetailGainZeroIsPseudoColour)
{
    Inputs in(5, 7); // odd sizes: halves of 3 x 2
    // The masks drop different pixels, so the equality also shows that at gain 0 a missing visible
    // source has no effect. Pixel 3, for one, has only infrared and is still coloured.
    for (int i = 0; i < in.count(); ++i) {
        in.set_visible(i, (i * 37) % 256, (i * 91) % 256, (i * 13) % 256);
        in.infrared.data[i] = static_cast<std::uint8_t>(i * 7);
        in.ir_mask[i] = i % 5 != 0;
        in.vis_mask[i] = i % 3 != 0;
    }
    LPYFusion lpy;
    lpy.set_palette("TEST01");
    lpy.set_param(1, 0);
    IROnly iro;
    iro.set_palette("TEST01");
    EXPECT_EQ(in.run(lpy), in.run(iro));
}

TEST_F(FusionModes, DetailIsGainTimesOnePyramidLevel)
{
    // Grey visible 2 x 2 image (100, 0 / 0, 0): one pyramid level down and up
    // gives its mean 25 everywhere, so V = k * (G - 25) + C.
    Inputs in(2, 2);
    in.set_visible(0, 100, 100, 100);
    for (int i = 0; i < 4; ++i)
        in.infrared.data[i] = 60;
    LPYFusion lpy;
    // Parameter 1 is the detail gain. At gain 4 the values would be 60 + 4 * 75 = 360 and 60 - 4 *
    // 25 = -40, so the checks further down meet both ends of the clamp.
    lpy.set_param(1, 2);
    const std::vector<std::uint32_t> out = in.run(lpy);
    EXPECT_EQ(out[0], grey(60 + 2 * 75));
    EXPECT_EQ(out[1], grey(60 - 2 * 25));
    lpy.set_param(1, 4);
    EXPECT_EQ(in.run(lpy)[0], grey(255)); // clamped
    EXPECT_EQ(in.run(lpy)[3], grey(0));
}

TEST_F(FusionModes, DetailOnOddAndTinyImages)
{
    for (auto [rows, cols] : {std::pair{5, 7}, {7, 5}, {1, 6}, {6, 1}, {1, 1}, {3, 3}}) {
        Inputs in(rows, cols);
        for (int i = 0; i < in.count(); ++i) {
            // The luminance weights 77, 150 and 29 add up to 256, so equal channels keep their
            // value, 90. Any deviation in the output would come from the pyramid steps at an odd
            // edge or along a side of length 1.
            in.set_visible(i, 90, 90, 90);
            in.infrared.data[i] = static_cast<std::uint8_t>(10 + i);
        }
        LPYFusion lpy;
        const std::vector<std::uint32_t> out = in.run(lpy);
        // A uniform visible image carries no detail at any gain.
        for (int i = 0; i < in.count(); ++i)
            ASSERT_EQ(out[i], grey(10 + i)) << rows << "x" << cols << " " << i;
    }
}

TEST_F(FusionModes, ModesWriteNothingForMismatchedInputs)
{
    Inputs in(2, 2);
    // One temperature for four pixels: a mode has to compare the sizes before its loop, or it
    // would read past the small image.
    Temperature small(1, 1);
    std::vector<std::uint32_t> out(4, 9);
    IROnly iro;
    MeanFusion mean;
    LPYFusion lpy;
    for (Fusion* f : {static_cast<Fusion*>(&iro), static_cast<Fusion*>(&mean), static_cast<Fusion*>(&lpy)})
        f->process(in.visible, in.infrared, small, out.data());
    EXPECT_EQ(out, std::vector<std::uint32_t>(4, 9));
}

TEST_F(FusionModes, SpectralBlendWeights)
{
    FTFusion ft;
    EXPECT_FLOAT_EQ(ft.sigma, 0.2f);
    // Index i of an eight-point transform is the frequency i / 8, so the weight is a Gaussian of i
    // * 0.125 with sigma 0.2: g(1) is about 0.82, g(4) about 0.04. The table has five columns, l =
    // 0 to 4, hence the index 5 * k + l. Row k = 7 stands for frequency -1 and weighs the same as
    // k = 1.
    const auto g = [](int i) { return std::exp(-0.5 * std::pow(i * 0.125 / 0.2, 2)); };
    EXPECT_FLOAT_EQ(ft.weights[0], 1.0f);
    EXPECT_FLOAT_EQ(ft.weights[1], static_cast<float>(g(1)));          // k 0, l 1
    EXPECT_FLOAT_EQ(ft.weights[5 * 1], static_cast<float>(g(1)));      // k 1, l 0
    EXPECT_FLOAT_EQ(ft.weights[5 * 7 + 4], static_cast<float>(g(1) * g(4))); // k 7 ~ 1
    EXPECT_FLOAT_EQ(ft.weights[5 * 4 + 2], static_cast<float>(g(4) * g(2)));
}

TEST_F(FusionModes, SpectralBlendOfEqualImagesIsTheImage)
{
    Inputs in(13, 14); // 2 x 2 whole blocks; the last row and columns stay unwritten
    for (int i = 0; i < in.count(); ++i) {
        // Equal channels have luminance v, the same as the infrared grey, so the blend must return
        // v whatever the weights are.
        const int v = (i * 53) % 256;
        in.set_visible(i, v, v, v);
        in.infrared.data[i] = static_cast<std::uint8_t>(v);
    }
    // Blocks are six pixels wide, so pixel 7 lies in the second one. Only this pixel turns black;
    // its neighbours in the block keep their values.
    in.vis_mask[7] = 0;
    FTFusion ft;
    const std::vector<std::uint32_t> out = in.run(ft);
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 14; ++x) {
            const int i = y * 14 + x;
            if (y >= 12 || x >= 12)
                EXPECT_EQ(out[i], 0x12345678u) << y << "," << x;
            else if (i == 7)
                EXPECT_EQ(out[i], rgb(0, 0, 0));
            else
                EXPECT_EQ(out[i], grey(in.infrared.data[i])) << y << "," << x;
        }
    }
}

TEST_F(FusionModes, SpectralBlendTakesTheMeanFromInfrared)
{
    Inputs in(6, 6);
    // Flat images consist of frequency zero alone. There the weight is 1 and infrared supplies the
    // whole value: 180 in TEST01 colours, with nothing of the visible 10.
    for (int i = 0; i < in.count(); ++i) {
        in.set_visible(i, 10, 10, 10);
        in.infrared.data[i] = 180;
    }
    FTFusion ft;
    ft.set_palette("TEST01");
    EXPECT_EQ(in.run(ft), std::vector<std::uint32_t>(36, rgb(180, 75, 90)));
}

TEST_F(FusionModes, PalettesOfThePaletteTable)
{
    IROnly iro;
    Inputs in(16, 16);
    for (int i = 0; i < in.count(); ++i)
        in.infrared.data[i] = static_cast<std::uint8_t>(i);
    // Registered but not offered by the interface: selectable by name.
    iro.set_palette("YP1400");
    EXPECT_EQ(iro.palette(), "YP1400");
    std::vector<std::uint8_t> expected(in.count() * 3);
    // apply_palette serves as the reference for the colours; it writes three bytes per grey level
    // and returns 0 on success.
    ASSERT_EQ(apply_palette("YP1400", in.count(), in.infrared.data, expected.data()), 0);
    const std::vector<std::uint32_t> out = in.run(iro);
    for (int i = 0; i < in.count(); ++i)
        ASSERT_EQ(out[i], rgb(expected[3 * i], expected[3 * i + 1], expected[3 * i + 2])) << i;
    // Well-formed but not in the table, or not a palette name at all.
    for (const char* name : {"YP0150", "XY1400", "YP140", ""}) {
        iro.set_palette(name);
        EXPECT_EQ(iro.palette(), "YP1400") << name;
    }
    iro.set_palette("YP0200");
    // Here the palette runs the other way: grey 10 comes out as 255 - 10 = 245.
    EXPECT_EQ(in.run(iro)[10], grey(245));
}

TEST_F(FusionModes, VisibleLuminanceImage)
{
    Image<3> vis(1, 3);
    const std::uint8_t px[9] = {255, 255, 255, 200, 100, 50, 0, 0, 255};
    std::copy(px, px + 9, vis.data);
    Image<1> lum;
    // The call gives the empty output image its size. Pure blue yields (29 * 255) >> 8 = 7395 >> 8
    // = 28, rounded down from 28.9.
    visible_luminance(vis, &lum);
    ASSERT_EQ(lum.cols, 3);
    EXPECT_EQ(lum.data[0], 255);
    EXPECT_EQ(lum.data[1], 124);
    EXPECT_EQ(lum.data[2], 28);
}

TEST(HueColoring, HslSectors)
{
    struct Case
    {
        int h, s, l, r, g, b;
    };
    // c = (min(l, 255 - l) * s) >> 7; min = l - ceil(c/2), max = l + floor(c/2).
    const Case cases[] = {
        {0, 255, 100, 199, 0, 0},       // c = 199, min 0, max 199
        {60, 255, 100, 199, 199, 0},
        {180, 255, 100, 0, 199, 199},
        {240, 255, 100, 0, 0, 199},
        {30, 255, 100, 199, 99, 0},     // rising green: 199 * 30 / 60
        {300, 255, 100, 199, 0, 199},
        {330, 255, 100, 199, 0, 99},    // falling blue: 199 * (60 - 30) / 60
        {90, 0, 77, 77, 77, 77},        // no saturation: grey
        {60, 128, 200, 227, 227, 172},  // c = (55 * 128) >> 7 = 55, min 172
    };
    for (const Case& c : cases) {
        std::uint8_t out[3];
        hsl_to_rgb(c.h, c.s, c.l, out);
        EXPECT_EQ(rgb(out[0], out[1], out[2]), rgb(c.r, c.g, c.b)) << c.h << " " << c.s << " " << c.l;
    }
}

// A pixel's distance from the reference grey is scaled to t, above it by 255 - 100 + 1 = 156 and
// below it by 100 + 1 = 101, so t stays between -1 and 1. Up to a size of 0.9, t raises the
// saturation; beyond that the saturation is full and the hue moves. Lightness comes from the
// visible image.
TEST(HueColoring, WarmYellowToRedColdCyanToBlue)
{
    Inputs in(1, 8);
    // Most frequent grey 100 (four pixels) becomes the reference.
    const int greys[8] = {100, 100, 100, 100, 255, 150, 60, 0};
    for (int i = 0; i < 8; ++i) {
        in.set_visible(i, 128, 128, 128); // lightness (128 + 128) >> 1 = 128
        in.infrared.data[i] = static_cast<std::uint8_t>(greys[i]);
        in.temperature.data[i] = 10;
    }
    in.vis_mask[3] = 0;
    HueColoring hue;
    std::vector<std::uint32_t> out(8);
    hue.process(in.visible, in.infrared, in.temperature, out.data());
    EXPECT_EQ(hue.reference, 100);
    const auto expect = [](int h, int s) {
        std::uint8_t c[3];
        hsl_to_rgb(h, s, 128, c);
        return rgb(c[0], c[1], c[2]);
    };
    EXPECT_EQ(out[0], grey(128));                  // t = 0: cyan at zero saturation
    EXPECT_EQ(out[3], rgb(0, 0, 0));               // no visible source
    const double t4 = 155.0 / 156.0;               // > 0.9: hue 60 -> 0
    // t4 is about 0.994, so the hue is 60 - 56.2 = 3.8, cut to 3, which is nearly red.
    EXPECT_EQ(out[4], expect(static_cast<int>(60 - 60 * (t4 - 0.9) / 0.1), 255));
    // 50 / 156 is about 0.32, below 0.9: the hue stays at yellow and the saturation is 90.
    EXPECT_EQ(out[5], expect(60, static_cast<int>(50.0 / 156.0 * 255 / 0.9)));
    EXPECT_EQ(out[6], expect(180, static_cast<int>(40.0 / 101.0 * 255 / 0.9)));
    const double t7 = -100.0 / 101.0;              // <= -0.9: hue 180 -> 240
    // t7 is about -0.990, which gives hue 234, nearly blue.
    EXPECT_EQ(out[7], expect(static_cast<int>(180 + 60 * (-t7 - 0.9) / 0.1), 255));

    // Outside an enabled range: no colour. A later pass smooths the reference.
    hue.range_enabled = 1;
    // Temperature 10 lies below 11, so pixel 4 stays uncoloured although its grey 200 is above the
    // reference. The reference moves all the same: 200 is now the most frequent grey, and a
    // smoothing of 128 in 256ths takes it halfway, from 100 to 150.
    hue.range_low = 11;
    hue.smoothing = 128;
    for (int i = 0; i < 8; ++i)
        in.infrared.data[i] = static_cast<std::uint8_t>(i < 5 ? 200 : 0);
    hue.process(in.visible, in.infrared, in.temperature, out.data());
    EXPECT_EQ(hue.reference, (200 * 128 + 100 * 128) >> 8);
    EXPECT_EQ(out[4], grey(128));
}

} // namespace

/*
 * Tests the plain-function fusion interface on images of 48 x 64 pixels. The calls share one
 * global context: fusion_init builds it, the setters change the Fusion object inside it,
 * fusion_process runs that object and fusion_release drops it. Results are read from the output
 * buffers and from the context itself, where a dynamic_cast tells which mode is active. The
 * disparity limits can be read without a context. Input that cannot be used has to leave no
 * context behind.
 */
#include "fusion.h"
#include "fusion_context.h"
#include "fusion_modes.h"
#include "fusion_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr int kRows = 48;
constexpr int kCols = 64;

// Focal length 100 times baseline 0.05 is 5, so the distances 4.0 to 0.2 span disparities from 5 /
// 4 = 1.25, cut to 1, up to 5 / 0.2 = 25. The result is the number of distances written to the
// table. With the default null table it is 0 even on success, so tests look at the context
// instead.
int init_parallel(float* table = nullptr, int max_count = 0)
{
    const CalibResult c = parallel_cameras(100, kCols, kRows, 0.05);
    return fusion_init(kRows, kCols, kRows, kCols, kRows, kCols, &c, kIdentityAffine, 0.2f, 4.0f,
                       table, max_count);
}

// The context is global and outlives a test body. Releasing it in TearDown keeps it from the next
// test even when a failed ASSERT ends the body early.
class FusionApi : public testing::Test
{
protected:
    void SetUp() override { register_test_palettes(); }
    void TearDown() override { fusion_release(); }
};

// Runs first in this program: nothing has been rectified yet.
TEST(FusionApiStart, VersionAndDisparityLimitsBeforeAnyInit)
{
    // The buffer starts without a zero byte, so the string comparison holds only if the call
    // writes the terminator itself.
    char version[8];
    std::memset(version, 'x', sizeof version);
    fusion_get_version(version);
    EXPECT_STREQ(version, "3.0");
    // 200 and 0 hold only until a calibration is rectified; after init_parallel the limits are 25
    // and 1.
    EXPECT_EQ(fusion_get_max_disparity(), 200);
    EXPECT_EQ(fusion_get_min_disparity(), 0);
    EXPECT_EQ(current_fusion_context(), nullptr);
}

TEST_F(FusionApi, CallsWithoutContextDoNothing)
{
    fusion_release();
    fusion_release();
    fusion_set_mode(0);
    fusion_set_palette("YP0100");
    fusion_set_mean_weight(3);
    fusion_set_detail_gain(3);
    fusion_set_temp_range_enabled(1);
    fusion_set_temp_range(1, 2);
    EXPECT_EQ(fusion_set_disparity(5), 0.0);
    std::vector<std::uint8_t> vis(kRows * kCols * 3), ir(kRows * kCols);
    std::vector<std::uint16_t> temp(kRows * kCols);
    // The marker value makes a write by fusion_process or one of the adjust calls visible in the
    // loop below.
    std::vector<std::uint32_t> out(kRows * kCols, 0x12345678u);
    fusion_process(vis.data(), ir.data(), temp.data(), out.data());
    EXPECT_EQ(fusion_adjust_begin(vis.data(), ir.data(), out.data()), 0.0f);
    fusion_adjust_rotate(3, out.data());
    fusion_adjust_translate(1, 1, out.data());
    EXPECT_EQ(fusion_adjust_center(), nullptr);
    for (std::uint32_t p : out)
        ASSERT_EQ(p, 0x12345678u);
    EXPECT_EQ(current_fusion_context(), nullptr);
}

TEST_F(FusionApi, InitBuildsContextWithDetailFusion)
{
    float table[200];
    const int count = init_parallel(table, 200);
    FusionContext* c = current_fusion_context();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->table_count, count);
    EXPECT_EQ(c->vl_height, kRows);
    EXPECT_EQ(c->out_width, kCols);
    auto* lpy = dynamic_cast<LPYFusion*>(c->fusion.get());
    ASSERT_NE(lpy, nullptr);
    EXPECT_EQ(lpy->gain, 4);
    EXPECT_EQ(lpy->palette(), "YP0100");
    EXPECT_EQ(lpy->range_enabled, 0);
    // The visible map starts at the smallest disparity, the far distance.
    EXPECT_EQ(rectify_state().current_disparity, fusion_get_min_disparity());
}

TEST_F(FusionApi, SecondInitReplacesTheContext)
{
    // The first context is freed by the second init (LeakSanitizer checks).
    init_parallel();
    // Leaves the default mode, so that a context kept by the second init would still hold a
    // MeanFusion and fail the cast below.
    fusion_set_mode(2);
    init_parallel();
    ASSERT_NE(current_fusion_context(), nullptr);
    EXPECT_NE(dynamic_cast<LPYFusion*>(current_fusion_context()->fusion.get()), nullptr);
    fusion_release();
    EXPECT_EQ(current_fusion_context(), nullptr);
}

TEST_F(FusionApi, ModeSwitchBuildsFreshObjects)
{
    init_parallel();
    struct Case
    {
        int mode;
        const char* type;
    };
    // Each round changes palette and range on the object of the previous mode, LPYFusion at first,
    // and then switches. A switch that carried settings over would show 10 ... 20 instead of the
    // full range. VLOnly has no palette and reports an empty name.
    for (const Case& m : {Case{0, "VLOnly"}, Case{1, "IROnly"}, Case{2, "MeanFusion"}, Case{3, "LPYFusion"}}) {
        fusion_set_palette("TEST01");
        fusion_set_temp_range_enabled(1);
        fusion_set_temp_range(10, 20);
        fusion_set_mode(m.mode);
        Fusion* f = current_fusion_context()->fusion.get();
        SCOPED_TRACE(m.type);
        switch (m.mode) {
        case 0: EXPECT_NE(dynamic_cast<VLOnly*>(f), nullptr); break;
        case 1: EXPECT_NE(dynamic_cast<IROnly*>(f), nullptr); break;
        case 2: ASSERT_NE(dynamic_cast<MeanFusion*>(f), nullptr);
                EXPECT_EQ(dynamic_cast<MeanFusion*>(f)->weight, 128); break;
        default: ASSERT_NE(dynamic_cast<LPYFusion*>(f), nullptr);
                 EXPECT_EQ(dynamic_cast<LPYFusion*>(f)->gain, 4); break;
        }
        // Nothing carries over from the previous object.
        EXPECT_EQ(f->palette(), m.mode == 0 ? "" : "YP0100");
        EXPECT_EQ(f->range_enabled, 0);
        EXPECT_EQ(f->range_low, 0);
        EXPECT_EQ(f->range_high, 0xFFFF);
    }
}

TEST_F(FusionApi, UnknownModeKeepsObjectAndSettings)
{
    init_parallel();
    fusion_set_mode(2);
    fusion_set_palette("TEST01");
    fusion_set_mean_weight(77);
    fusion_set_temp_range_enabled(1);
    fusion_set_temp_range(5, 9);
    Fusion* before = current_fusion_context()->fusion.get();
    // Values on both sides of the valid modes 0 to 3. Comparing pointers shows that the object
    // itself is kept, not rebuilt with equal settings; as an ASSERT it also stops a null cast
    // before the lines below use it.
    for (int mode : {7, -1, 4, 5}) {
        fusion_set_mode(mode);
        auto* f = dynamic_cast<MeanFusion*>(current_fusion_context()->fusion.get());
        ASSERT_EQ(f, before) << mode;
        EXPECT_EQ(f->palette(), "TEST01");
        EXPECT_EQ(f->weight, 77);
        EXPECT_EQ(f->range_enabled, 1);
        EXPECT_EQ(f->range_low, 5);
        EXPECT_EQ(f->range_high, 9);
    }
}

TEST_F(FusionApi, ParametersReachOnlyTheModeThatTakesThem)
{
    init_parallel();
    fusion_set_mean_weight(50); // LPYFusion ignores it
    auto* lpy = dynamic_cast<LPYFusion*>(current_fusion_context()->fusion.get());
    ASSERT_NE(lpy, nullptr);
    EXPECT_EQ(lpy->gain, 4);
    fusion_set_detail_gain(9);
    EXPECT_EQ(lpy->gain, 9);
    // The gain has a lower bound only: -3 becomes 0, while 100000 is kept as it is.
    fusion_set_detail_gain(-3);
    EXPECT_EQ(lpy->gain, 0);
    fusion_set_detail_gain(100000);
    EXPECT_EQ(lpy->gain, 100000);

    // The switch replaces the object in the context, so lpy must not be used from here on.
    fusion_set_mode(2);
    auto* mean = dynamic_cast<MeanFusion*>(current_fusion_context()->fusion.get());
    ASSERT_NE(mean, nullptr);
    fusion_set_detail_gain(50); // MeanFusion ignores it
    EXPECT_EQ(mean->weight, 128);
    // The weight counts in 256ths and is held to 0 ... 256, both ends allowed: 257 falls to 256
    // and -1 rises to 0.
    for (auto [in, kept] : {std::pair{0, 0}, {256, 256}, {257, 256}, {-1, 0}, {90, 90}}) {
        fusion_set_mean_weight(in);
        EXPECT_EQ(mean->weight, kept) << in;
    }

    fusion_set_mode(0);
    fusion_set_mean_weight(10);
    fusion_set_palette("TEST01");
    EXPECT_EQ(current_fusion_context()->fusion->palette(), "");
}

TEST_F(FusionApi, PaletteSelection)
{
    init_parallel();
    fusion_set_mode(1);
    Fusion* f = current_fusion_context()->fusion.get();
    fusion_set_palette("TEST01");
    EXPECT_EQ(f->palette(), "TEST01");
    // Well-formed but unknown, not beginning with YP, wrong length, null.
    for (const char* name : {"YP0150", "XP0100", "YP01", "", "YP01000"}) {
        fusion_set_palette(name);
        EXPECT_EQ(f->palette(), "TEST01") << name;
    }
    fusion_set_palette(nullptr);
    EXPECT_EQ(f->palette(), "TEST01");
    // A registered palette is overwritten by a second registration.
    std::uint8_t red[768] = {};
    // A palette has 256 entries of three bytes, red first, so entry g starts at byte 3 * g.
    for (int g = 0; g < 256; ++g)
        red[3 * g] = 255;
    fusion_register_palette("TEST02", red);
    fusion_set_palette("TEST02");
    EXPECT_EQ(f->palette(), "TEST02");
    // A registration without a name or without a table is ignored. TEST03 therefore stays unknown,
    // and selecting it leaves TEST02 in place.
    fusion_register_palette(nullptr, red);
    fusion_register_palette("TEST03", nullptr);
    fusion_set_palette("TEST03");
    EXPECT_EQ(f->palette(), "TEST02");
}

TEST_F(FusionApi, ProcessWritesEveryOutputPixel)
{
    init_parallel();
    fusion_set_mode(1);
    std::vector<std::uint8_t> vis(kRows * kCols * 3, 0), ir(kRows * kCols);
    for (int i = 0; i < kRows * kCols; ++i)
        ir[i] = static_cast<std::uint8_t>(i % 251);
    std::vector<std::uint16_t> temp(kRows * kCols, 1000);
    std::vector<std::uint32_t> out(kRows * kCols, 0);
    fusion_process(vis.data(), ir.data(), temp.data(), out.data());
    // Identical parallel cameras of the output's size: the infrared map is
    // the identity, so IROnly shows the grey input where it has a source.
    const FusionContext* c = current_fusion_context();
    for (int i = 0; i < kRows * kCols; ++i) {
        const std::uint32_t expected = c->infrared_map.valid_mask[i] ? grey(ir[i]) : rgb(0, 0, 0);
        ASSERT_EQ(out[i], expected) << i;
    }
    // Null buffers change nothing.
    std::vector<std::uint32_t> untouched(kRows * kCols, 7);
    // One argument is null in each call. The first three have a real output, which must keep its
    // 7s; the last only has to return.
    fusion_process(nullptr, ir.data(), temp.data(), untouched.data());
    fusion_process(vis.data(), nullptr, temp.data(), untouched.data());
    fusion_process(vis.data(), ir.data(), nullptr, untouched.data());
    fusion_process(vis.data(), ir.data(), temp.data(), nullptr);
    for (std::uint32_t p : untouched)
        ASSERT_EQ(p, 7u);
}

TEST_F(FusionApi, TemperatureRangeGreysOutsidePixels)
{
    init_parallel();
    fusion_set_mode(1);
    fusion_set_palette("TEST01");
    fusion_set_temp_range_enabled(1);
    fusion_set_temp_range(100, 200);
    const int n = kRows * kCols;
    std::vector<std::uint8_t> vis(n * 3, 0), ir(n, 40);
    std::vector<std::uint16_t> temp(n);
    // The temperatures lie on and just outside the limits: 99 and 201 are out, 100 and 200 are in,
    // which fixes both ends as inclusive.
    for (int i = 0; i < n; ++i)
        temp[i] = static_cast<std::uint16_t>(i % 4 == 0 ? 99 : i % 4 == 1 ? 100 : i % 4 == 2 ? 200 : 201);
    std::vector<std::uint32_t> out(n);
    fusion_process(vis.data(), ir.data(), temp.data(), out.data());
    const FusionContext* c = current_fusion_context();
    // Middle row, away from the borders, where every pixel has a source.
    for (int x = 1; x < kCols - 1; ++x) {
        // Row 24 starts at index 1536, a multiple of 4. So x = 1 has temperature 100 and gets the
        // TEST01 colour of grey 40, while x = 3 has 201 and stays grey.
        const int i = (kRows / 2) * kCols + x;
        ASSERT_TRUE(c->infrared_map.valid_mask[i]);
        const bool inside = temp[i] >= 100 && temp[i] <= 200;
        EXPECT_EQ(out[i], inside ? rgb(40, 215, 20) : grey(40)) << x;
    }
}

// Calibrations that cannot be rectified build no context and return 0; a
// context built before is released, so no later pass uses stale maps.
TEST_F(FusionApi, UnusableCalibrationsAreRejected)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each edit spoils a good calibration in one respect. A function pointer can only take lambdas
    // that capture nothing, so NaN and infinity come in as arguments.
    struct Case
    {
        const char* what;
        void (*edit)(CalibResult&, double, double);
    };
    // The rotation is a 3 x 3 matrix with its diagonal at 0, 4 and 8. Starting from parallel
    // cameras, R[0] = -1 gives determinant -1, a reflection. The half turn flips two diagonal
    // entries, keeps determinant +1 and is a true rotation, yet it is refused too.
    const Case cases[] = {
        {"NaN focal length", [](CalibResult& c, double n, double) { c.f_vl = n; }},
        {"NaN rotation", [](CalibResult& c, double n, double) { c.R[4] = n; }},
        {"infinite baseline", [](CalibResult& c, double, double i) { c.T[0] = i; }},
        {"baseline in millimetres", [](CalibResult& c, double, double) { c.T[0] = 50.0; }},
        {"zero baseline", [](CalibResult& c, double, double) { c.T[0] = 0.0; }},
        {"baseline along the axis only", [](CalibResult& c, double, double) { c.T[0] = 0.0; c.T[2] = 0.05; }},
        {"zero focal length", [](CalibResult& c, double, double) { c.f_ir = 0.0; }},
        {"negative focal length", [](CalibResult& c, double, double) { c.f_vl = -100.0; }},
        {"zero calibration width", [](CalibResult& c, double, double) { c.w_ir = 0.0; }},
        {"garbage rotation", [](CalibResult& c, double, double) { c.R[1] = 3.0; }},
        {"mirror, not a rotation", [](CalibResult& c, double, double) { c.R[0] = -1.0; }},
        {"half turn", [](CalibResult& c, double, double) { c.R[4] = -1.0; c.R[8] = -1.0; }},
        {"distortion of 1", [](CalibResult& c, double, double) { c.k_vl = 1.0; }},
        {"no overlap", [](CalibResult& c, double, double) { c.cx_ir = 5000.0; }},
    };
    for (const Case& k : cases) {
        // A good context comes first, so that the null pointer below proves a release and not just
        // that nothing was built.
        init_parallel();
        ASSERT_NE(current_fusion_context(), nullptr);
        CalibResult c = parallel_cameras(100, kCols, kRows, 0.05);
        k.edit(c, nan, inf);
        float table[200];
        // No distance is negative, so a first entry still at -1 shows that the rejected init wrote
        // no table.
        std::fill(std::begin(table), std::end(table), -1.0f);
        const int max_before = fusion_get_max_disparity();
        EXPECT_EQ(fusion_init(kRows, kCols, kRows, kCols, kRows, kCols, &c, kIdentityAffine, 0.2f,
                              4.0f, table, 200),
                  0)
            << k.what;
        EXPECT_EQ(current_fusion_context(), nullptr) << k.what;
        EXPECT_EQ(table[0], -1.0f) << k.what;
        EXPECT_EQ(fusion_get_max_disparity(), max_before) << k.what;
    }
}

TEST_F(FusionApi, UnusableSizesDistancesAndTransformsAreRejected)
{
    const CalibResult c = parallel_cameras(100, kCols, kRows, 0.05);
    const float nan_affine[6] = {1, 0, NAN, 0, 1, 0};
    struct Case
    {
        const char* what;
        int vh, vw, ih, iw, oh, ow;
        float near_d, far_d;
        const float* affine;
        const CalibResult* calib;
    };
    // With a focal-baseline product of 5, the near distance 0.05 needs a disparity of 5 / 0.05 =
    // 100, more than the 64 output columns. That row fails for this reason although near is below
    // far.
    const Case cases[] = {
        {"zero visible height", 0, kCols, kRows, kCols, kRows, kCols, 0.2f, 4.0f, kIdentityAffine, &c},
        {"negative infrared width", kRows, kCols, kRows, -4, kRows, kCols, 0.2f, 4.0f, kIdentityAffine, &c},
        {"zero output", kRows, kCols, kRows, kCols, 0, 0, 0.2f, 4.0f, kIdentityAffine, &c},
        {"zero near distance", kRows, kCols, kRows, kCols, kRows, kCols, 0.0f, 4.0f, kIdentityAffine, &c},
        {"near beyond far", kRows, kCols, kRows, kCols, kRows, kCols, 5.0f, 4.0f, kIdentityAffine, &c},
        {"NaN far distance", kRows, kCols, kRows, kCols, kRows, kCols, 0.2f, NAN, kIdentityAffine, &c},
        {"near too close for the output", kRows, kCols, kRows, kCols, kRows, kCols, 0.05f, 4.0f, kIdentityAffine, &c},
        {"NaN affine", kRows, kCols, kRows, kCols, kRows, kCols, 0.2f, 4.0f, nan_affine, &c},
        {"no calibration", kRows, kCols, kRows, kCols, kRows, kCols, 0.2f, 4.0f, kIdentityAffine, nullptr},
    };
    for (const Case& k : cases) {
        init_parallel();
        EXPECT_EQ(fusion_init(k.vh, k.vw, k.ih, k.iw, k.oh, k.ow, k.calib, k.affine, k.near_d,
                              k.far_d, nullptr, 0),
                  0)
            << k.what;
        // The context decides here: without a table, a successful init returns 0 as well.
        EXPECT_EQ(current_fusion_context(), nullptr) << k.what;
    }
    // A null transform is the identity.
    float table[4];
    EXPECT_EQ(fusion_init(kRows, kCols, kRows, kCols, kRows, kCols, &c, nullptr, 0.2f, 4.0f, table, 4), 4);
    EXPECT_NE(current_fusion_context(), nullptr);
}

TEST_F(FusionApi, DistanceTableIsNeverLongerThanAsked)
{
    float table[8];
    std::fill(std::begin(table), std::end(table), -1.0f);
    // Three distances are written although more disparities exist, so entry 3 keeps its -1. The
    // list begins with the far distance 4.0 itself, not with 5 / 1 = 5, the distance of the
    // smallest disparity.
    EXPECT_EQ(init_parallel(table, 3), 3);
    EXPECT_EQ(table[0], 4.0f);
    EXPECT_EQ(table[3], -1.0f);
    // A null table or a length of 0 means that no distances are wanted: the result is 0, yet the
    // context is built.
    EXPECT_EQ(init_parallel(nullptr, 200), 0);
    EXPECT_NE(current_fusion_context(), nullptr);
    EXPECT_EQ(init_parallel(table, 0), 0);
    EXPECT_NE(current_fusion_context(), nullptr);
}

TEST_F(FusionApi, SetDisparityClampsAndAnswersTheDistance)
{
    init_parallel(); // focal-baseline product 5: disparities 1 ... 25
    const int lo = fusion_get_min_disparity();
    const int hi = fusion_get_max_disparity();
    const double fb = rectify_state().focal_baseline;
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 25);
    // 1000 is cut to the largest disparity, 25, which stands for the near distance: 5 / 25 = 0.2.
    EXPECT_DOUBLE_EQ(fusion_set_disparity(1000), fb / hi);
    EXPECT_EQ(rectify_state().current_disparity, hi);
    // 0 and -50 are raised to 1, which also keeps the division away from zero. The answer is the
    // plain quotient 5 / 1 = 5, although that lies beyond the far distance 4.0.
    EXPECT_DOUBLE_EQ(fusion_set_disparity(0), fb / lo);
    EXPECT_DOUBLE_EQ(fusion_set_disparity(-50), fb / lo);
    EXPECT_DOUBLE_EQ(fusion_set_disparity(10), fb / 10);
    EXPECT_EQ(rectify_state().current_disparity, 10);
}

} // namespace

/*
 * Checks the source coordinates that a manual map stores for chosen output pixels, and the
 * adjustment calls that render with such changes. The map tests build their maps directly and need
 * no fusion context. The adjustment tests share a fixture that sets up the global context before
 * each test and releases it afterwards. There, fusion_adjust_begin supplies the frames which later
 * translate and rotate calls render again; before it, those calls change the adjustment but write
 * no picture.
 */
#include "fusion.h"
#include "fusion_context.h"
#include "fusion_modes.h"
#include "fusion_test_support.h"
#include "manual_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

cv::Vec2f at(const Map& m, int r, int c)
{
    // Entries lie row by row as pairs of x and y: in a map 4 wide, entry (1, 3) starts at float (4
    // + 3) * 2 = 14. Nothing checks the bounds.
    const float* p = m.data + (static_cast<std::size_t>(r) * m.cols + c) * 2;
    return {p[0], p[1]};
}

// The output pixel is given as row and column, but the expected source point as x and y, so the
// column comes first there.
void expect_entry(const Map& m, int r, int c, double x, double y)
{
    const cv::Vec2f e = at(m, r, c);
    EXPECT_NEAR(e[0], x, 1e-4) << "(" << r << "," << c << ")";
    EXPECT_NEAR(e[1], y, 1e-4) << "(" << r << "," << c << ")";
}

TEST(ManualMap, TurnsCropsAndScales)
{
    ManualMap plain(2, 4, 2, 4, true, 0, 0, 0);
    expect_entry(plain, 1, 3, 3, 1);
    EXPECT_EQ(plain.valid_mask, std::vector<std::uint8_t>(8, 1));

    ManualMap half(2, 2, 4, 4, true, 0, 0, 0); // scale 2, offset 0.5
    // Pixel centres are mapped, not corners: (0 + 0.5) * 2 - 0.5 = 0.5, and for pixel 1 it is 1.5
    // * 2 - 0.5 = 2.5.
    expect_entry(half, 0, 0, 0.5, 0.5);
    expect_entry(half, 1, 1, 2.5, 2.5);

    // Quarter turns exchange the source sizes: 4 wide, 2 high -> 2 x 4.
    ManualMap quarter(4, 2, 2, 4, true, 1, 0, 0);
    // Here x = 3 - r and y = c; the opposite turn below has x = r and y = 1 - c. Two opposite
    // corners are enough to tell them apart.
    expect_entry(quarter, 0, 0, 3, 0);
    expect_entry(quarter, 3, 1, 0, 1);
    ManualMap other_quarter(4, 2, 2, 4, true, 3, 0, 0);
    expect_entry(other_quarter, 0, 0, 0, 1);
    expect_entry(other_quarter, 3, 1, 3, 0);
    ManualMap half_turn(2, 4, 2, 4, true, 2, 0, 0);
    expect_entry(half_turn, 0, 0, 3, 1);
    expect_entry(half_turn, 1, 2, 1, 0);

    // Cropping 2 columns and 2 rows keeps the middle of a 6 x 4 source.
    ManualMap cropped(2, 4, 4, 6, true, 0, 2, 2);
    // Half of each crop is taken from either side, so the output starts at (1, 1) and its last
    // pixel reads (1 + 3, 1 + 1).
    expect_entry(cropped, 0, 0, 1, 1);
    expect_entry(cropped, 1, 3, 4, 2);
}

TEST(ManualMap, AffineOperations)
{
    ManualMap m(4, 4, 4, 4, true, 0, 0, 0);
    // Operations add up on the same map, so each one is undone before the next is checked.
    m.mirror_horizontal();
    expect_entry(m, 1, 0, 3, 1);
    m.mirror_horizontal();
    m.mirror_vertical();
    expect_entry(m, 0, 2, 2, 3);
    m.mirror_vertical();
    m.shift_horizontal(2);
    expect_entry(m, 0, 2, 0, 0);
    EXPECT_EQ(m.valid_mask[0], 0); // column 0 now reads x = -2
    m.shift_horizontal(-2);
    m.shift_vertical(1);
    // The two shifts have opposite signs: +2 horizontally made column 2 read x = 0, while +1
    // vertically makes row 0 read y = 1.
    expect_entry(m, 0, 0, 0, 1);
    m.shift_vertical(-1);
    m.zoom(2); // scale 1/2 about (2, 2)
    expect_entry(m, 0, 0, 1, 1);
    expect_entry(m, 3, 3, 2.5, 2.5);
    m.zoom(0);  // ignored
    m.zoom(-1); // ignored
    expect_entry(m, 0, 0, 1, 1);
    // Cancels the zoom by 2, so the rotation starts from the identity.
    m.zoom(0.5);
    m.rotate(90); // about (2, 2): (c, r) -> (2 - (r - 2), 2 + (c - 2))
    // With r = 0 and c = 3 this is 2 + 2 = 4 and 2 + 1 = 3. The x of 4 is past the last source
    // column, and the entry keeps it unclamped.
    expect_entry(m, 0, 3, 4, 3);
}

TEST(ManualMap, RadialCorrection)
{
    EXPECT_EQ(corrected_radius(0.0), 0.0);
    EXPECT_NEAR(corrected_radius(182.03), 160.0, 1e-9);
    EXPECT_NEAR(corrected_radius(91.015), 80.0, 1e-9);
    EXPECT_NEAR(corrected_radius(364.06), 320.0, 1e-9); // beyond the table
    // 401 x 401 source, centre (200, 200): a point 100 right of it moves in.
    ManualMap radial(401, 401, 401, 401, false, 0, 0, 0);
    expect_entry(radial, 200, 200, 200, 200);
    // A radius of 100 shrinks to about 87.9, so the pixel reads x = 287.9 on the same row.
    expect_entry(radial, 200, 300, 200 + 100 * 160.0 / 182.03, 200);
    radial.shift_horizontal(5); // affine-mode operation: ignored
    expect_entry(radial, 200, 300, 200 + 100 * 160.0 / 182.03, 200);
}

class ManualAdjustApi : public testing::Test
{
protected:
    static constexpr int kRows = 40, kCols = 64;
    void SetUp() override
    {
        register_test_palettes();
        const CalibResult c = parallel_cameras(100, kCols, kRows, 0.05);
        fusion_init(kRows, kCols, kRows, kCols, kRows, kCols, &c, kIdentityAffine, 0.2f, 4.0f,
                    nullptr, 0);
        // adjust() dereferences the context unchecked. A fatal failure in SetUp keeps the test
        // body from running without one.
        ASSERT_NE(current_fusion_context(), nullptr);
        vis.resize(kRows * kCols * 3);
        ir.resize(kRows * kCols);
        for (int i = 0; i < kRows * kCols; ++i) {
            // Grey is three times the column, at most 63 * 3 = 189, so an output value tells which
            // visible column it came from.
            vis[3 * i] = vis[3 * i + 1] = vis[3 * i + 2] = static_cast<std::uint8_t>((i % kCols) * 3);
            ir[i] = static_cast<std::uint8_t>(i % 200);
        }
    }
    void TearDown() override { fusion_release(); }
    std::vector<std::uint32_t> blank() const { return std::vector<std::uint32_t>(kRows * kCols, 0); }
    ManualAdjust& adjust() { return current_fusion_context()->manual_adjust; }
    std::vector<std::uint8_t> vis, ir;
};

TEST_F(ManualAdjustApi, BeginRendersAtTheSmallestDisparity)
{
    fusion_set_mode(0);
    // Starts well away from the minimum, so that the change must come from fusion_adjust_begin.
    fusion_set_disparity(20);
    std::vector<std::uint32_t> out = blank();
    EXPECT_FLOAT_EQ(fusion_adjust_begin(vis.data(), ir.data(), out.data()), 0.0f);
    const int d = fusion_get_min_disparity();
    EXPECT_EQ(rectify_state().current_disparity, d);
    // VLOnly: output column x shows visible column x - d.
    EXPECT_EQ(out[10 * kCols + 30], grey((30 - d) * 3));
    EXPECT_EQ(out[10 * kCols + 0], rgb(0, 0, 0));
}

TEST_F(ManualAdjustApi, TranslateAndRotate)
{
    fusion_set_mode(0);
    std::vector<std::uint32_t> before = blank(), after = blank();
    fusion_adjust_begin(vis.data(), ir.data(), before.data());
    fusion_adjust_translate(3, 0, after.data());
    // The picture moves right by 3. Columns near the sides are left out, as their source may lie
    // outside the frame.
    for (int x = 10; x < 60; ++x)
        EXPECT_EQ(after[20 * kCols + x], before[20 * kCols + x - 3]) << x;
    const float* a = fusion_adjust_center();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a[2], 0.0f); // identity rotation: nothing to centre
    EXPECT_FLOAT_EQ(a[0], 1.0f);

    // The angle is absolute and not added to the last one: -5 after 10 gives -5. The values of 150
    // and -150 check that the sign survives beyond a right angle.
    for (float degrees : {10.0f, -5.0f, 150.0f, -150.0f, 0.0f}) {
        fusion_adjust_rotate(degrees, after.data());
        EXPECT_NEAR(adjust().angle(), degrees, 1e-3) << degrees;
    }
    fusion_adjust_rotate(20.0f, after.data());
    const RectifiedMap& m = current_fusion_context()->visible_map;
    const float* centred = fusion_adjust_center();
    // The centre of the extended visible area must stay in place. Solving cx = a0 * cx - a3 * cy +
    // a2 for a2 gives this sum.
    EXPECT_NEAR(centred[2], centred[3] * (m.ext_rows / 2.0) + (1 - centred[0]) * (m.ext_cols / 2.0), 1e-3);
}

TEST_F(ManualAdjustApi, RendersWithTheFusionObjectOfTheCurrentMode)
{
    std::vector<std::uint32_t> out = blank(), ir_only = blank();
    fusion_set_mode(0);
    fusion_adjust_begin(vis.data(), ir.data(), out.data());
    fusion_set_mode(1); // replaces the object the block remembered
    // A translation by zero leaves the map alone but still renders, which gives a picture to
    // compare with a plain pass in mode 1.
    fusion_adjust_translate(0, 0, out.data());
    std::vector<std::uint16_t> temp(kRows * kCols, 0x8000);
    fusion_process(vis.data(), ir.data(), temp.data(), ir_only.data());
    EXPECT_EQ(out, ir_only);
}

TEST_F(ManualAdjustApi, NothingToRenderBeforeBegin)
{
    // The fill value differs from a blank picture, so any write would show.
    std::vector<std::uint32_t> out(kRows * kCols, 5);
    fusion_adjust_rotate(4, out.data());
    fusion_adjust_translate(1, 2, out.data());
    EXPECT_EQ(out, std::vector<std::uint32_t>(kRows * kCols, 5));
    EXPECT_NEAR(adjust().angle(), 4, 1e-3);
    fusion_adjust_begin(nullptr, ir.data(), out.data());
    EXPECT_EQ(out, std::vector<std::uint32_t>(kRows * kCols, 5));
}

} // namespace

/*
 * Checks the way from a calibration to resampled images: camera scaling, rotations, undistortion
 * and the valid region, then the visible and infrared maps that stereo_rectify fills, and last the
 * maps and images themselves. stereo_rectify leaves the limits, margin and baseline direction in
 * the state behind rectify_state(), so a test reads them after its own call and before the next.
 * Afterwards set_disparity moves the visible map while the infrared one stays. Tests that write
 * map entries by hand call update_valid and refresh_fixed before remapping, since the mask and the
 * fixed-point table derive from the entries.
 */
#include "camera_model.h"
#include "fusion_test_support.h"
#include "map.h"
#include "rectified_map.h"
#include "rotation.h"
#include "stereo_rectify.h"

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Both maps share one output size, while each has the source size of its own camera. Sizes are
// given as rows, then columns.
struct Maps
{
    Maps(int rows, int cols, int vh, int vw, int ih, int iw)
        : visible(rows, cols, vh, vw), infrared(rows, cols, ih, iw)
    {
    }
    RectifiedMap visible;
    RectifiedMap infrared;
};

// The source sizes must be those the maps were built with. A null table with max_count 0 asks for
// no distances; the maps and the shared state are still filled.
int rectify(Maps& m, const CalibResult& c, int vh, int vw, int ih, int iw, float near_d, float far_d,
            float* table, int max_count, int orientation = 0)
{
    return stereo_rectify(vh, vw, ih, iw, &c, kIdentityAffine, near_d, far_d, table, max_count,
                          &m.visible, &m.infrared, orientation);
}

cv::Vec2f entry(const Map& m, int r, int c)
{
    const float* p = m.data + (static_cast<std::size_t>(r) * m.cols + c) * 2;
    return {p[0], p[1]};
}

TEST(Rectify, DistanceTableOfTheReferenceBaseline)
{
    const CalibResult c = parallel_cameras(1000, 640, 480, 0.025);
    Maps m(480, 640, 480, 640, 480, 640);
    float table[200];
    const int count = rectify(m, c, 480, 640, 480, 640, 0.2f, 4.0f, table, 200);
    const RectifyState& st = rectify_state();
    EXPECT_NEAR(st.focal_baseline, 25.0, 1e-9);
    // 25 / 4 = 6.25 gives 6 and 25 / 0.2 gives 125. The margin is the largest disparity plus 10,
    // and the table has one entry for each disparity from 6 to 125, which makes 120.
    EXPECT_EQ(st.min_disparity, 6);
    EXPECT_EQ(st.max_disparity, 125);
    EXPECT_EQ(st.margin, 135);
    EXPECT_TRUE(st.horizontal_baseline);
    ASSERT_EQ(count, 120);
    // The first entry is the far limit itself, not 25 / 6 = 4.17, which is why the loop below
    // compares from entry 1 on.
    EXPECT_FLOAT_EQ(table[0], 4.0f);
    EXPECT_FLOAT_EQ(table[1], 25.0f / 7.0f);
    EXPECT_FLOAT_EQ(table[119], 0.2f);
    for (int i = 1; i < count; ++i) {
        ASSERT_LT(table[i], table[i - 1]) << i;
        ASSERT_FLOAT_EQ(table[i], static_cast<float>(st.focal_baseline / (6 + i))) << i;
    }
    // The raw table carries the margin on every side.
    EXPECT_EQ(m.visible.raw_rows, 480 + 2 * 135);
    EXPECT_EQ(m.visible.raw_cols, 640 + 2 * 135);
    // The extended area grows by one margin, and only along the baseline: 480 x 775 here, inside a
    // raw table of 750 x 910.
    EXPECT_EQ(m.visible.ext_rows, 480);
    EXPECT_EQ(m.visible.ext_cols, 640 + 135);
}

TEST(Rectify, DisparityLimitsRoundHalfAwayFromZero)
{
    // A 512-pixel camera of focal length 1024 spans exactly -0.25 ... 0.25,
    // so the rectified focal length is 1024 and fb = 15.625 exactly:
    // 15.625 / 0.25 = 62.5 gives 63, 15.625 / 4 = 3.90625 gives 4.
    CalibResult c = parallel_cameras(1024, 512, 512, 15.625 / 1024);
    Maps m(512, 512, 512, 512, 512, 512);
    float table[200];
    const int count = rectify(m, c, 512, 512, 512, 512, 0.25f, 4.0f, table, 200);
    EXPECT_EQ(rectify_state().focal_baseline, 15.625);
    EXPECT_EQ(rectify_state().max_disparity, 63);
    EXPECT_EQ(rectify_state().min_disparity, 4);
    EXPECT_EQ(rectify_state().margin, 73);
    EXPECT_EQ(count, 60);
}

TEST(Rectify, CameraScaling)
{
    CameraModel cal;
    cal.focal = 400;
    cal.k = 0.1;
    cal.cx = 150;
    cal.cy = 110;
    cal.width = 320;
    cal.height = 240;
    const CameraModel same = scale_camera(cal, 320, 240);
    EXPECT_DOUBLE_EQ(same.focal, 400);
    EXPECT_DOUBLE_EQ(same.cx, 150);
    EXPECT_DOUBLE_EQ(same.cy, 110);
    EXPECT_DOUBLE_EQ(same.k, 0.1);

    const CameraModel half = scale_camera(cal, 160, 120); // calibrated at twice the size
    EXPECT_DOUBLE_EQ(half.focal, 200);
    // Scaling keeps pixel centres aligned: (150 + 0.5) / 2 - 0.5 = 74.75, which is a quarter pixel
    // less than 150 / 2.
    EXPECT_DOUBLE_EQ(half.cx, 150 / 2.0 - 0.25);
    EXPECT_DOUBLE_EQ(half.cy, 110 / 2.0 - 0.25);
    EXPECT_DOUBLE_EQ(half.width, 160);
    EXPECT_DOUBLE_EQ(half.height, 120);

    // The smaller of the two size ratios is used: 320 / 320 = 1 against 320 / 240 = 1.33. The 80
    // additional rows are split evenly, so the centre moves down by 40.
    const CameraModel taller = scale_camera(cal, 320, 320); // scale by width, centre vertically
    EXPECT_DOUBLE_EQ(taller.focal, 400);
    EXPECT_DOUBLE_EQ(taller.cx, 150);
    EXPECT_DOUBLE_EQ(taller.cy, 110 + (320 - 240) / 2.0);

    const CameraModel wider = scale_camera(cal, 640, 240); // scale by height, centre horizontally
    EXPECT_DOUBLE_EQ(wider.focal, 400);
    EXPECT_DOUBLE_EQ(wider.cx, 150 + (640 - 320) / 2.0);
    EXPECT_DOUBLE_EQ(wider.cy, 110);
}

TEST(Rectify, RotationVectorRoundTrip)
{
    // The lengths stay below pi, with 2.0 as the largest: a longer vector describes the same
    // rotation as a shorter one and could not come back unchanged. The zero vector is the case
    // without an axis.
    const cv::Vec3d cases[] = {{0, 0, 0}, {0.01, -0.02, 0.005}, {0.3, 0.1, -0.2}, {0, 2.0, 0},
                               {1.2, -1.5, 0.4}};
    for (const cv::Vec3d& v : cases) {
        const cv::Matx33d r = rotation_matrix(v);
        const cv::Vec3d back = rotation_vector(r);
        EXPECT_LT(cv::norm(back - v), 1e-9) << v;
        EXPECT_LT(cv::norm(r.t() * r - cv::Matx33d::eye(), cv::NORM_INF), 1e-12);
    }
    // A rotation stored with small errors keeps its acute angle.
    cv::Matx33d noisy = rotation_matrix({0.01, 0.02, -0.01});
    // Changing single elements leaves a matrix that is no longer quite orthogonal, so the
    // tolerance is far wider than above.
    noisy(0, 1) += 2e-5;
    noisy(2, 0) -= 2e-5;
    EXPECT_LT(cv::norm(rotation_vector(noisy) - cv::Vec3d(0.01, 0.02, -0.01)), 1e-4);
}

TEST(Rectify, UndistortInvertsTheRadialTerm)
{
    for (double k : {-0.3, -0.05, 0.02, 0.2}) {
        for (const cv::Vec2d& q : {cv::Vec2d(0, 0), cv::Vec2d(0.3, -0.2), cv::Vec2d(-0.45, 0.35)}) {
            const cv::Vec2d p = undistort_point(q, k);
            // Applies the distortion to the result again, which must give q back, so no second
            // solver is needed.
            const double s = 1 + k * (p[0] * p[0] + p[1] * p[1]);
            EXPECT_NEAR(p[0] * s, q[0], 1e-12) << k;
            EXPECT_NEAR(p[1] * s, q[1], 1e-12) << k;
        }
    }
}

TEST(Rectify, ValidRegionCornersAndEdgeSearch)
{
    CameraModel cam;
    cam.focal = 100;
    cam.cx = 31.5;
    cam.cy = 23.5;
    cam.width = 64;
    cam.height = 48;
    const Region plain = valid_region(cam, cv::Matx33d::eye());
    // The bounds are the outer edges of the border pixels: (-0.5 - 31.5) / 100 = -0.32 and (63.5 -
    // 31.5) / 100 = 0.32.
    EXPECT_DOUBLE_EQ(plain.xmin, -0.32);
    EXPECT_DOUBLE_EQ(plain.xmax, 0.32);
    EXPECT_DOUBLE_EQ(plain.ymin, -0.24);
    EXPECT_DOUBLE_EQ(plain.ymax, 0.24);

    // Distorted: each bound is the undistorted middle of its edge, where the
    // derivative along the edge vanishes.
    cam.k = 0.1;
    const Region distorted = valid_region(cam, cv::Matx33d::eye());
    // In the middle of an edge the other coordinate is 0, so the distortion reduces to this cubic.
    // It rises steadily for k = 0.1 and passes q between -1 and 1; 200 halvings go beyond double
    // precision.
    const auto root = [](double q, double k) { // p + k p^3 = q by bisection
        double lo = -1, hi = 1;
        for (int i = 0; i < 200; ++i) {
            const double mid = (lo + hi) / 2;
            (mid + k * mid * mid * mid < q ? lo : hi) = mid;
        }
        return lo;
    };
    EXPECT_NEAR(distorted.xmin, root(-0.32, 0.1), 1e-9);
    EXPECT_NEAR(distorted.xmax, root(0.32, 0.1), 1e-9);
    EXPECT_NEAR(distorted.ymin, root(-0.24, 0.1), 1e-9);
    EXPECT_NEAR(distorted.ymax, root(0.24, 0.1), 1e-9);

    // A slightly rolled camera: the corner rule takes the innermost corner;
    // the edge search (any |k| >= 1e-6) starts at the edge's middle and
    // climbs only part of the way (1000 steps of 0.01 x the slope).
    const cv::Matx33d roll = rotation_matrix({0, 0, 0.005});
    const auto projected_x = [&](double x, double y) {
        const cv::Vec3d p = roll * cv::Vec3d(x, y, 1);
        return p[0] / p[2];
    };
    cam.k = 0.0;
    const Region corners = valid_region(cam, roll);
    // For a lower bound the innermost corner is the larger one. The roll moves x by about 0.005 *
    // 0.24 = 0.0012 at the corners, so this is about -0.3188.
    EXPECT_DOUBLE_EQ(corners.xmin, std::max(projected_x(-0.32, -0.24), projected_x(-0.32, 0.24)));
    cam.k = 1e-5;
    const Region searched = valid_region(cam, roll);
    // The climb covers about 1000 * 0.01 * 0.005 = 0.05 in y, which raises x by 0.05 * 0.005 =
    // 0.00025 from the middle's -0.32. The result therefore lies clearly between the middle and
    // the corner, which these two limits check.
    EXPECT_GT(corners.xmin - searched.xmin, 5e-4);
    EXPECT_GT(searched.xmin - projected_x(-0.32, 0.0), 1e-4);
}

TEST(Rectify, HorizontalBaselineShiftsColumns)
{
    const CalibResult c = parallel_cameras(100, 64, 48, 0.05);
    Maps m(48, 64, 48, 64, 48, 64);
    rectify(m, c, 48, 64, 48, 64, 0.2f, 4.0f, nullptr, 0);
    EXPECT_EQ(m.visible.window_offset, rectify_state().margin);
    for (int d : {1, 10, 25}) {
        // The disparity is absolute: setting 10 after 1 gives a shift of 10, not 11.
        m.visible.set_disparity(d);
        for (int r : {0, 20, 47}) {
            // Columns 9, 10 and 11 straddle the edge for a disparity of 10: column 9 would read -1
            // and is invalid, column 10 reads 0 and is valid.
            for (int col : {0, 9, 10, 11, 40, 63}) {
                // Output column x shows visible column x - d.
                const cv::Vec2f e = entry(m.visible, r, col);
                EXPECT_NEAR(e[0], col - d, 1e-3) << d << " " << col;
                EXPECT_NEAR(e[1], r, 1e-3);
                EXPECT_EQ(m.visible.valid_mask[r * 64 + col], col - d >= 0 ? 1 : 0) << d << " " << col;
                // The infrared map is never shifted.
                EXPECT_NEAR(entry(m.infrared, r, col)[0], col, 1e-3);
            }
        }
    }
    // With the infrared camera on the other side the shift is reversed.
    const CalibResult other = parallel_cameras(100, 64, 48, -0.05);
    rectify(m, other, 48, 64, 48, 64, 0.2f, 4.0f, nullptr, 0);
    // The window now starts at the other end of the margin, so a larger disparity moves it the
    // opposite way: column 3 reads 3 + 7 = 10, and column 60 would read 67, beyond the 64 columns.
    EXPECT_EQ(m.visible.window_offset, 0);
    m.visible.set_disparity(7);
    EXPECT_NEAR(entry(m.visible, 5, 3)[0], 10, 1e-3);
    EXPECT_EQ(m.visible.valid_mask[5 * 64 + 60], 0);
}

TEST(Rectify, VerticalBaselineShiftsRows)
{
    const CalibResult c = parallel_cameras(100, 64, 48, 0.0, 0.05);
    Maps m(48, 64, 48, 64, 48, 64);
    rectify(m, c, 48, 64, 48, 64, 0.2f, 4.0f, nullptr, 0);
    const RectifyState& st = rectify_state();
    EXPECT_FALSE(st.horizontal_baseline);
    EXPECT_EQ(m.visible.ext_rows, 48 + st.margin);
    EXPECT_EQ(m.visible.ext_cols, 64);
    m.visible.set_disparity(6);
    const cv::Vec2f e = entry(m.visible, 20, 30);
    EXPECT_NEAR(e[0], 30, 1e-3);
    EXPECT_NEAR(e[1], 20 - 6, 1e-3);
    m.visible.set_disparity(9);
    EXPECT_NEAR(entry(m.visible, 20, 30)[1], 20 - 9, 1e-3);
    // At disparity 9, row 8 would read row -1, while row 9 reads the first row.
    EXPECT_EQ(m.visible.valid_mask[8 * 64 + 30], 0);
    EXPECT_EQ(m.visible.valid_mask[9 * 64 + 30], 1);
}

TEST(Rectify, OrientationsTurnTheMaps)
{
    const CalibResult c = skewed_cameras(0.04);
    Maps upright(48, 64, 240, 320, 120, 160);
    rectify(upright, c, 240, 320, 120, 160, 0.2f, 4.0f, nullptr, 0);
    upright.visible.set_disparity(5);
    // These headers share the maps' memory and copy nothing, so they are made after set_disparity,
    // and upright must not change while they are in use.
    const cv::Mat vis0(48, 64, CV_32FC2, upright.visible.data);
    const cv::Mat ir0(48, 64, CV_32FC2, upright.infrared.data);
    const cv::Mat valid0(48, 64, CV_8U, upright.visible.valid_mask.data());
    // The turn that undoes each orientation, at index o - 1: orientation 1 turns the map
    // counterclockwise, so a clockwise turn brings it back.
    const cv::RotateFlags back[] = {cv::ROTATE_90_CLOCKWISE, cv::ROTATE_180,
                                    cv::ROTATE_90_COUNTERCLOCKWISE};
    for (int o = 1; o <= 3; ++o) {
        SCOPED_TRACE(o);
        const bool odd = o % 2 == 1;
        // A quarter turn exchanges the output sizes but not the source sizes, as the camera frames
        // stay as they are.
        Maps turned(odd ? 64 : 48, odd ? 48 : 64, 240, 320, 120, 160);
        rectify(turned, c, 240, 320, 120, 160, 0.2f, 4.0f, nullptr, 0, o);
        EXPECT_EQ(rectify_state().horizontal_baseline, !odd);
        turned.visible.set_disparity(5);
        cv::Mat vis, ir, valid;
        // Turning moves the entries about without changing the coordinates in them, so once turned
        // back they can be compared with the upright map directly.
        cv::rotate(cv::Mat(turned.visible.rows, turned.visible.cols, CV_32FC2, turned.visible.data), vis, back[o - 1]);
        cv::rotate(cv::Mat(turned.infrared.rows, turned.infrared.cols, CV_32FC2, turned.infrared.data), ir, back[o - 1]);
        cv::rotate(cv::Mat(turned.visible.rows, turned.visible.cols, CV_8U, turned.visible.valid_mask.data()), valid, back[o - 1]);
        EXPECT_LT(cv::norm(vis, vis0, cv::NORM_INF), 1e-3);
        EXPECT_LT(cv::norm(ir, ir0, cv::NORM_INF), 1e-3);
        EXPECT_EQ(cv::norm(valid, valid0, cv::NORM_INF), 0);
    }
}

TEST(Rectify, RemapResamplesAndBorrowsTheMask)
{
    Map map(1, 3, 1, 4);
    const float entries[6] = {0.5f, 0.0f, 2.25f, 0.0f, 3.6f, 0.0f};
    std::copy(entries, entries + 6, map.data);
    // remap works from tables derived from the entries, so both must be refreshed after writing to
    // data.
    map.update_valid();
    map.refresh_fixed();
    // Valid x reaches up to the width minus 0.5, here 3.5, so 2.25 passes and 3.6 does not. An
    // invalid pixel still gets a value, as the replicated border below shows.
    EXPECT_EQ(map.valid_mask, (std::vector<std::uint8_t>{1, 1, 0}));

    const std::uint8_t grey_px[4] = {0, 100, 200, 40};
    Image<1> img(1, 4, grey_px);
    img.remap(map);
    EXPECT_EQ(img.rows, 1);
    EXPECT_EQ(img.cols, 3);
    EXPECT_EQ(img.size, 3);
    // The image points into the map's mask instead of copying it, so the map must outlive the
    // image's use of it.
    EXPECT_EQ(img.valid, map.valid_mask.data());
    EXPECT_EQ(img.data[0], 50);
    EXPECT_EQ(img.data[1], 160); // 200 * 0.75 + 40 * 0.25
    EXPECT_EQ(img.data[2], 40);  // replicated border

    const std::uint16_t raw[4] = {1000, 3000, 5000, 0};
    Temperature t(1, 4, raw);
    t.remap(map);
    EXPECT_EQ(t.data[0], 2000);

    const std::uint8_t colour[12] = {0, 10, 20, 100, 110, 120, 0, 0, 0, 0, 0, 0};
    Image<3> c3(1, 4, colour);
    c3.remap(map);
    // The stride follows the new width: 3 pixels of 3 channels, down from 12. Channels are mixed
    // separately, such as (10 + 110) / 2 = 60.
    EXPECT_EQ(c3.stride, 9);
    EXPECT_EQ(c3.data[0], 50);
    EXPECT_EQ(c3.data[1], 60);
    EXPECT_EQ(c3.data[2], 70);
}

TEST(Rectify, NonFiniteEntriesHaveNoSource)
{
    Map map(1, 2, 4, 4);
    // One bad coordinate is enough to lose the source: entry 0 has a bad x, entry 1 a bad y behind
    // a good x. The markers sit at floats 0 and 3.
    store_entry(map.data, 0, NAN, 1.0);
    store_entry(map.data, 1, 1.0, INFINITY);
    EXPECT_EQ(map.data[0], kNoSource);
    EXPECT_EQ(map.data[3], kNoSource);
    map.update_valid();
    EXPECT_EQ(map.valid_mask, (std::vector<std::uint8_t>{0, 0}));
    map.refresh_fixed();
    Image<1> img(4, 4);
    // Remapping must cope with such entries and still produce an image of the map's size.
    img.remap(map);
    EXPECT_EQ(img.cols, 2);
}

TEST(Rectify, MapToFixedPoint)
{
    Map map(1, 3, 10, 20);
    const float entries[6] = {-3.0f, 4.53f, 19.7f, 12.0f, 7.03f, 0.0f};
    std::copy(entries, entries + 6, map.data);
    const Array3D<std::uint16_t, 2> fixed = map_to_fixed16(map);
    ASSERT_EQ(fixed.size, 6);
    EXPECT_EQ(fixed.data[0], 0);         // clamped to 0
    EXPECT_EQ(fixed.data[1], 72);        // round(16 * 4.53)
    // The limit is the last whole pixel, so 19.7 gives 19 * 16 = 304 and not 315.
    EXPECT_EQ(fixed.data[2], 19 * 16);   // clamped to width - 1
    EXPECT_EQ(fixed.data[3], 9 * 16);    // clamped to height - 1
    EXPECT_EQ(fixed.data[4], 112);       // round(16 * 7.03)
}

TEST(Rectify, MapCopiesAndMoves)
{
    Map map(2, 2, 5, 5);
    map.data[0] = 3.0f;
    map.update_valid();
    map.refresh_fixed();
    Map copy(map);
    EXPECT_EQ(copy.data[0], 3.0f);
    EXPECT_NE(copy.data, map.data);
    EXPECT_EQ(copy.valid_mask, map.valid_mask);
    EXPECT_EQ(copy.xmax, 4.5f);
    Map moved(std::move(copy));
    EXPECT_EQ(moved.data[0], 3.0f);
    // Reads the moved-from map on purpose: it must have given up its buffer, or two maps would own
    // the same one.
    EXPECT_EQ(copy.data, nullptr);
    // The fixed-point table travels with the copy and the move, so no new refresh is needed.
    EXPECT_FALSE(moved.fixed_xy.empty());
}

} // namespace

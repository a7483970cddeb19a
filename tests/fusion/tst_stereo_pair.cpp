#include "fusion.h"
#include "fusion_test_support.h"

#include <gtest/gtest.h>
#include <opencv2/core/matx.hpp>

#include <cmath>
#include <vector>

namespace {

constexpr int kVisW = 320, kVisH = 240, kIrW = 160, kIrH = 120, kOutW = 160, kOutH = 120;

struct Frames
{
    std::vector<std::uint8_t> visible; // RGB
    std::vector<std::uint8_t> infrared;
    std::vector<std::uint16_t> temperature;
};

Frames render_scene(const CalibResult& c, const cv::Matx33d& r, double z)
{
    const double edge_x = 0.02 * z, edge_y = 0.01 * z;
    SceneCamera vis{c.f_vl, c.k_vl, c.cx_vl, c.cy_vl, kVisW, kVisH, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
    // Infrared coordinates X' = R X + T: its centre is -R^T T in visible ones.
    const cv::Matx33d rt = r.t();
    const cv::Vec3d origin = -(rt * cv::Vec3d(c.T[0], c.T[1], c.T[2]));
    SceneCamera ir{c.f_ir, c.k_ir, c.cx_ir, c.cy_ir, kIrW, kIrH, {}, {origin[0], origin[1], origin[2]}};
    std::copy(rt.val, rt.val + 9, ir.r);
    Frames f;
    const std::vector<std::uint8_t> grey_vis = render_plane(vis, z, edge_x, edge_y);
    f.visible.resize(grey_vis.size() * 3);
    for (std::size_t i = 0; i < grey_vis.size(); ++i)
        f.visible[3 * i] = f.visible[3 * i + 1] = f.visible[3 * i + 2] = grey_vis[i];
    f.infrared = render_plane(ir, z, edge_x, edge_y);
    f.temperature.assign(f.infrared.size(), 4000);
    return f;
}

std::vector<std::uint32_t> fuse(const Frames& f, int mode, int disparity)
{
    fusion_set_mode(mode);
    fusion_set_disparity(disparity);
    std::vector<std::uint32_t> out(kOutW * kOutH, 0);
    fusion_process(f.visible.data(), f.infrared.data(), f.temperature.data(), out.data());
    return out;
}

// The bright quadrant's vertical edge (in rows below it) and horizontal edge
// (in columns right of it), averaged over a few probes.
struct Edges
{
    double column = 0;
    double row = 0;
};

Edges find_edges(const std::vector<std::uint32_t>& img)
{
    Edges e;
    int n = 0;
    for (int y = 90; y <= 105; y += 5, ++n) {
        const double x = rising_edge_column(img, kOutW, y, 0);
        EXPECT_GT(x, 0) << "row " << y;
        e.column += x;
    }
    e.column /= n;
    n = 0;
    for (int x = 120; x <= 135; x += 5, ++n) {
        const double y = rising_edge_row(img, kOutW, kOutH, x, 0);
        EXPECT_GT(y, 0) << "column " << x;
        e.row += y;
    }
    e.row /= n;
    return e;
}

TEST(StereoPair, EdgesAlignAtTheCalibratedDistanceAndMoveWithDisparity)
{
    register_test_palettes();
    // A 10 cm baseline.
    const CalibResult c = skewed_cameras(0.1);
    const cv::Matx33d r(c.R);
    float table[200];
    const int count = fusion_init(kVisH, kVisW, kIrH, kIrW, kOutH, kOutW, &c, kIdentityAffine, 0.2f,
                                  4.0f, table, 200);
    ASSERT_GT(count, 40);
    const int lo = fusion_get_min_disparity();
    const int near_disparity = 15, other_disparity = 35;
    ASSERT_GT(near_disparity, lo);
    // Entry i of the table is the distance of disparity minimum + i.
    const double z = table[near_disparity - lo];
    EXPECT_NEAR(fusion_set_disparity(near_disparity), z, 1e-5);

    const Frames frames = render_scene(c, r, z);
    const Edges ir = find_edges(fuse(frames, 1, near_disparity));
    const Edges vis = find_edges(fuse(frames, 0, near_disparity));
    EXPECT_NEAR(vis.column, ir.column, 1.0);
    EXPECT_NEAR(vis.row, ir.row, 1.0);

    // Another disparity moves the visible image along the baseline only.
    const Edges moved = find_edges(fuse(frames, 0, other_disparity));
    EXPECT_NEAR(moved.column - vis.column, other_disparity - near_disparity, 0.25);
    EXPECT_NEAR(moved.row, vis.row, 0.5);
    const Edges ir_again = find_edges(fuse(frames, 1, other_disparity));
    EXPECT_NEAR(ir_again.column, ir.column, 1e-9);

    // A scene at the distance of the other disparity aligns there.
    const Frames nearer = render_scene(c, r, table[other_disparity - lo]);
    const Edges ir_near = find_edges(fuse(nearer, 1, other_disparity));
    const Edges vis_near = find_edges(fuse(nearer, 0, other_disparity));
    EXPECT_NEAR(vis_near.column, ir_near.column, 1.0);
    EXPECT_NEAR(vis_near.row, ir_near.row, 1.0);
    fusion_release();
}

} // namespace

/*
 * Builds calibrations, synthetic camera images and edge measurements with values known in advance.
 * The calibration builders end in camera_pair, which flattens two cameras and their relative pose
 * into one CalibResult. render_plane draws a grey image whose bright corner sits at a chosen place
 * in visible coordinates, and the rising_edge functions locate such an edge in a packed image to a
 * fraction of a pixel. Both sides share the grey levels 50 and 200: the search threshold of 125 is
 * their middle.
 */
#include "fusion_test_support.h"
#include "rotation.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>

CalibResult camera_pair(const CameraIntrinsics& visible, const CameraIntrinsics& infrared,
                        const double rotation[9], const double baseline[3])
{
    // Value-initialised, so a field that is not assigned below is zero rather than indeterminate.
    CalibResult c{};
    std::copy(rotation, rotation + 9, c.R);
    std::copy(baseline, baseline + 3, c.T);
    c.f_vl = visible.f;
    c.k_vl = visible.k;
    c.cx_vl = visible.cx;
    c.cy_vl = visible.cy;
    c.w_vl = visible.width;
    c.h_vl = visible.height;
    c.f_ir = infrared.f;
    c.k_ir = infrared.k;
    c.cx_ir = infrared.cx;
    c.cy_ir = infrared.cy;
    c.w_ir = infrared.width;
    c.h_ir = infrared.height;
    return c;
}

CalibResult parallel_cameras(double f, double w, double h, double tx, double ty, double tz)
{
    // Pixel centres lie at whole coordinates, so the middle of the image is (w - 1) / 2: 31.5 for
    // 64 columns.
    const CameraIntrinsics camera{f, 0.0, (w - 1) / 2, (h - 1) / 2, w, h};
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double baseline[3] = {tx, ty, tz};
    return camera_pair(camera, camera, identity, baseline);
}

CalibResult skewed_cameras(double tx)
{
    const cv::Matx33d r = rotation_matrix({0.01, -0.02, 0.015});
    const double baseline[3] = {tx, 0.003, -0.002};
    return camera_pair({300, -0.05, 162, 118, 320, 240}, {150, 0.03, 80, 61, 160, 120}, r.val, baseline);
}

void register_test_palettes()
{
    std::uint8_t test[768];
    for (int g = 0; g < 256; ++g) {
        test[3 * g] = static_cast<std::uint8_t>(g);
        test[3 * g + 1] = static_cast<std::uint8_t>(255 - g);
        test[3 * g + 2] = static_cast<std::uint8_t>(g / 2);
    }
    fusion_register_palette("TEST01", test);
}

namespace {

// Inverse of the one-term radial distortion by fixed-point iteration.
void undistort(double k, double& x, double& y)
{
    // The distorted point stays fixed while x and y are refined: each round divides it by the
    // factor computed at the latest estimate. With k = 0.1 and the point (1, 0), x goes 1, 0.909,
    // 0.924 and so on. With k = 0 the point is unchanged.
    const double qx = x, qy = y;
    for (int i = 0; i < 50; ++i) {
        const double s = 1.0 + k * (x * x + y * y);
        x = qx / s;
        y = qy / s;
    }
}

} // namespace

std::vector<std::uint8_t> render_plane(const SceneCamera& cam, double z, double edge_x, double edge_y)
{
    std::vector<std::uint8_t> img(static_cast<std::size_t>(cam.width) * cam.height);
    constexpr int kSub = 4;
    for (int v = 0; v < cam.height; ++v) {
        for (int u = 0; u < cam.width; ++u) {
            int bright = 0;
            for (int sv = 0; sv < kSub; ++sv) {
                for (int su = 0; su < kSub; ++su) {
                    // Samples sit at the centres of a 4 x 4 grid inside the pixel: for su = 0 to 3
                    // the offsets from u are -0.375, -0.125, 0.125 and 0.375.
                    double x = (u - 0.5 + (su + 0.5) / kSub - cam.cx) / cam.f;
                    double y = (v - 0.5 + (sv + 0.5) / kSub - cam.cy) / cam.f;
                    undistort(cam.k, x, y);
                    const double* r = cam.r;
                    const double d[3] = {r[0] * x + r[1] * y + r[2], r[3] * x + r[4] * y + r[5],
                                         r[6] * x + r[7] * y + r[8]};
                    // Stretches the ray, already turned into visible axes, until it meets the
                    // plane Z = z. The ray must not run parallel to the plane, or d[2] is zero.
                    const double s = (z - cam.origin[2]) / d[2];
                    const double px = cam.origin[0] + s * d[0];
                    const double py = cam.origin[1] + s * d[1];
                    bright += (px > edge_x && py > edge_y) ? 1 : 0;
                }
            }
            // The share of bright samples sets the grey level: 0 of 16 gives 50, 8 give 125 and 16
            // give 200, so a pixel cut in half by an edge lands on the search threshold.
            img[static_cast<std::size_t>(v) * cam.width + u] =
                static_cast<std::uint8_t>(std::lround(50 + 150.0 * bright / (kSub * kSub)));
        }
    }
    return img;
}

double rising_edge_column(const std::vector<std::uint32_t>& img, int cols, int y, int x0)
{
    // Pixel x0 serves only as the left neighbour of the first pair. A rise from 50 in column 9 to
    // 200 in column 10 gives 9 + 75 / 150 = 9.5. The test a < 125 <= b keeps the divisor positive.
    for (int x = x0 + 1; x < cols; ++x) {
        const double a = red_of(img[static_cast<std::size_t>(y) * cols + x - 1]);
        const double b = red_of(img[static_cast<std::size_t>(y) * cols + x]);
        if (a < 125.0 && b >= 125.0)
            return x - 1 + (125.0 - a) / (b - a);
    }
    return -1.0;
}

double rising_edge_row(const std::vector<std::uint32_t>& img, int cols, int rows, int x, int y0)
{
    // The same search down column x: neighbours are a whole row of cols pixels apart, and the
    // result is a fractional row.
    for (int y = y0 + 1; y < rows; ++y) {
        const double a = red_of(img[static_cast<std::size_t>(y - 1) * cols + x]);
        const double b = red_of(img[static_cast<std::size_t>(y) * cols + x]);
        if (a < 125.0 && b >= 125.0)
            return y - 1 + (125.0 - a) / (b - a);
    }
    return -1.0;
}

void serial_opencv_under_thread_sanitizer()
{
#if defined(__SANITIZE_THREAD__)
    cv::setNumThreads(0);
#endif
}

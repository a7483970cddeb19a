#pragma once

#include "fusion.h"

#include <cstdint>
#include <vector>

// One camera of a calibration: focal length, radial distortion, principal
// point and image size, in pixels.
struct CameraIntrinsics
{
    double f, k, cx, cy, width, height;
};

// A calibration of two cameras; infrared coordinates are
// X' = rotation X + baseline in visible ones (rotation row-major).
CalibResult camera_pair(const CameraIntrinsics& visible, const CameraIntrinsics& infrared,
                        const double rotation[9], const double baseline[3]);

// A calibration of two identical, parallel cameras of focal length f whose
// images are w x h, a baseline (tx, ty, tz) apart.
CalibResult parallel_cameras(double f, double w, double h, double tx, double ty = 0.0,
                             double tz = 0.0);

// Two different cameras (visible 320 x 240, infrared 160 x 120), turned
// slightly against each other, both with lens distortion, a baseline of
// tx along x (and a few millimetres across) apart.
CalibResult skewed_cameras(double tx);

// ThreadSanitizer cannot see the synchronisation inside OpenCV's
// uninstrumented worker pool: under it, OpenCV's parallel loops are made to
// run on the calling thread. Nothing changes in other builds.
void serial_opencv_under_thread_sanitizer();

// Registers "TEST01", a palette whose entry g is (g, 255 - g, g / 2).
void register_test_palettes();

inline std::uint8_t red_of(std::uint32_t p) { return p & 0xFF; }
inline std::uint8_t green_of(std::uint32_t p) { return (p >> 8) & 0xFF; }
inline std::uint8_t blue_of(std::uint32_t p) { return (p >> 16) & 0xFF; }
inline std::uint32_t rgb(int r, int g, int b)
{
    return 0xFF000000u | static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(g) << 8
           | static_cast<std::uint32_t>(r);
}
inline std::uint32_t grey(int g) { return rgb(g, g, g); }

constexpr float kIdentityAffine[6] = {1, 0, 0, 0, 1, 0};

// Renders a plane at depth z (visible-camera coordinates) through a camera:
// bright (200) where X > edge_x and Y > edge_y, dark (50) elsewhere, 4 x 4
// samples a pixel. to_visible maps camera coordinates to visible ones.
struct SceneCamera
{
    double f, k, cx, cy;
    int width, height;
    double r[9]; // camera -> visible rotation
    double origin[3]; // camera centre in visible coordinates
};
std::vector<std::uint8_t> render_plane(const SceneCamera& camera, double z, double edge_x,
                                       double edge_y);

// Column (fractional) in row y of a packed image where the red channel first
// rises through the middle of 50 and 200, searched from x0; -1 if none.
double rising_edge_column(const std::vector<std::uint32_t>& img, int cols, int y, int x0);
double rising_edge_row(const std::vector<std::uint32_t>& img, int cols, int rows, int x, int y0);

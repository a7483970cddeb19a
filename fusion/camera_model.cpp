/*
 * Projects rays with radial distortion, adapts a calibrated model to another image size and
 * inverts the distortion numerically.
 */
#include "camera_model.h"

cv::Vec2d CameraModel::project(const cv::Vec2d& ray) const
{
    const double s = 1.0 + k * (ray[0] * ray[0] + ray[1] * ray[1]);
    return {s * ray[0] * focal + cx, s * ray[1] * focal + cy};
}

CameraModel scale_camera(const CameraModel& model, double width, double height)
{
    CameraModel out = model;
    const double aspect = model.width / model.height;
    const double actual = width / height;
    // The smaller ratio wins, so the calibrated picture fits inside: 640 x 480 used at 1280 x 720
    // gives s = 1.5 and adds (1280 - 960) / 2 = 160 to cx.
    const double s = actual <= aspect ? width / model.width : height / model.height;
    out.focal = model.focal * s;
    // The second term keeps pixel centres on whole coordinates: cx 319.5 at s = 1.5 becomes 479.25
    // + 0.25 = 479.5.
    out.cx = model.cx * s + (s - 1.0) / 2.0;
    out.cy = model.cy * s + (s - 1.0) / 2.0;
    if (actual < aspect)
        out.cy += (height - width / aspect) / 2.0;
    else if (actual > aspect)
        out.cx += (width - aspect * height) / 2.0;
    out.width = width;
    out.height = height;
    return out;
}

cv::Vec2d undistort_point(const cv::Vec2d& q, double k)
{
    constexpr int kUpdatesEach = 10;
    cv::Vec2d p = q;
    // Update 0 moves both coordinates; then x and y take turns.
    for (int step = 0; step < 2 * kUpdatesEach - 1; ++step) {
        // Residual and Jacobian are recomputed in each step, so an update of y already uses the
        // new x. With k = 0 the residual is zero and q is returned.
        const double r2 = p[0] * p[0] + p[1] * p[1];
        const double s = 1.0 + k * r2;
        const double fx = p[0] * s - q[0];
        const double fy = p[1] * s - q[1];
        const double jxx = s + 2.0 * k * p[0] * p[0];
        const double jyy = s + 2.0 * k * p[1] * p[1];
        const double jxy = 2.0 * k * p[0] * p[1];
        const double det = jxx * jyy - jxy * jxy;
        const double dx = (jyy * fx - jxy * fy) / det;
        const double dy = (jxx * fy - jxy * fx) / det;
        if (step == 0 || step % 2 == 1)
            p[0] -= dx;
        if (step == 0 || step % 2 == 0)
            p[1] -= dy;
    }
    return p;
}

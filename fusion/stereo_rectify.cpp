/*
 * Computes the lookup tables that bring a visible and an infrared camera onto one rectified grid,
 * where an object's offset between the images runs along a single axis. rectify_geometry checks
 * the calibration, splits the rotation between the cameras, finds the view both can fill and
 * derives the disparity range. stereo_rectify then publishes that range in the shared
 * RectifyState, projects both tables, turns them to the requested orientation and lets
 * build_extended finish the visible map. The state has to be written before build_extended, which
 * reads it.
 */
#include "stereo_rectify.h"

#include "rotation.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCornerRuleLimit = 1e-6; // |k| below this: no distortion
constexpr int kEdgeSteps = 1000;
constexpr double kEdgeRate = 0.01;
constexpr double kDerivativeStep = 1e-6;
constexpr double kRotationTolerance = 1e-3;

cv::Vec2d rotate_and_project(const cv::Matx33d& m, double x, double y)
{
    const cv::Vec3d p = m * cv::Vec3d(x, y, 1.0);
    return {p[0] / p[2], p[1] / p[2]};
}

// Follows one edge from its middle: the coordinate along the edge moves by
// rate x derivative of the projected bound, upwards or downwards.
double search_edge(const CameraModel& cam, const cv::Matx33d& m, bool vertical_edge,
                   double fixed, double lo, double hi, int output, double direction)
{
    // Value of the projected bound at edge coordinate s: the edge point is undistorted, rotated
    // and projected, and output picks x (0) or y (1).
    const auto bound_at = [&](double s) {
        const cv::Vec2d q = vertical_edge ? cv::Vec2d(fixed, s) : cv::Vec2d(s, fixed);
        const cv::Vec2d p = undistort_point(q, cam.k);
        return rotate_and_project(m, p[0], p[1])[output];
    };
    // Starts level with the principal point, coordinate 0, or at the nearer end of the edge if 0
    // lies outside it.
    double s = std::clamp(0.0, lo, hi);
    double bound = bound_at(s);
    for (int step = 0; step < kEdgeSteps; ++step) {
        bound = bound_at(s);
        const double derivative =
            (bound_at(s + kDerivativeStep) - bound_at(s - kDerivativeStep)) / (2 * kDerivativeStep);
        // Direction +1 climbs towards the largest bound and -1 descends towards the smallest; the
        // clamp keeps s on the edge.
        s = std::clamp(s + direction * kEdgeRate * derivative, lo, hi);
    }
    return bound;
}

bool finite_region(const Region& r)
{
    return std::isfinite(r.xmin) && std::isfinite(r.xmax) && std::isfinite(r.ymin)
           && std::isfinite(r.ymax);
}

bool proper_rotation(const cv::Matx33d& r)
{
    // For a rotation the transpose times the matrix is the identity. The determinant below
    // excludes reflections, which pass this test too.
    const cv::Matx33d gram = r.t() * r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::abs(gram(i, j) - (i == j ? 1.0 : 0.0)) > kRotationTolerance)
                return false;
    return cv::determinant(r) > 0.0;
}

bool matrix_finite(const cv::Matx33d& m)
{
    return std::all_of(m.val, m.val + 9, [](double v) { return std::isfinite(v); });
}

CameraModel camera_of(double focal, double k, double cx, double cy, double w, double h)
{
    CameraModel cam;
    cam.focal = focal;
    cam.k = k;
    cam.cx = cx;
    cam.cy = cy;
    cam.width = w;
    cam.height = h;
    return cam;
}

// Pixel of the camera that rectified position (r, c) shows.
cv::Vec2d source_of(const CameraModel& rect, const CameraModel& cam, const cv::Matx33d& rot_t,
                    int r, int c)
{
    const cv::Vec3d ray((c - rect.cx) / rect.focal, (r - rect.cy) / rect.focal, 1.0);
    // The rotation leads from camera to rectified axes, so its transpose leads the ray back into
    // the camera.
    const cv::Vec3d p = rot_t * ray;
    // A ray that does not point forwards has no pixel. The NaN pair fails the range test in
    // store_entry and is stored as kNoSource.
    if (!(p[2] > 0.0))
        return {NAN, NAN};
    return cam.project({p[0] / p[2], p[1] / p[2]});
}

// rows x cols float pairs: position (r0 + i, c0 + j) -> source pixel.
cv::Mat source_table(const RectifyGeometry& g, const CameraModel& cam, const cv::Matx33d& rotation,
                     int rows, int cols, int r0, int c0)
{
    cv::Mat table(rows, cols, CV_32FC2);
    const cv::Matx33d rot_t = rotation.t();
    // Bands write disjoint rows of the table, so no locking is needed.
    cv::parallel_for_(cv::Range(0, rows), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i) {
            auto* row = table.ptr<float>(i);
            for (int j = 0; j < cols; ++j) {
                const cv::Vec2d s = source_of(g.rectified, cam, rot_t, r0 + i, c0 + j);
                store_entry(row, j, s[0], s[1]);
            }
        }
    });
    return table;
}

cv::Mat turned(const cv::Mat& m, int orientation)
{
    cv::Mat out;
    switch (orientation) {
    case 1: cv::rotate(m, out, cv::ROTATE_90_COUNTERCLOCKWISE); break;
    case 2: cv::rotate(m, out, cv::ROTATE_180); break;
    case 3: cv::rotate(m, out, cv::ROTATE_90_CLOCKWISE); break;
    // No copy is made here: the result shares the pixels of m.
    default: out = m; break;
    }
    return out;
}

} // namespace

// Splits the relative rotation evenly, so each camera turns half way: for 4 degrees between them,
// 2 degrees each, in opposite directions. A common rotation then lays one image axis along the
// baseline. The translation needs a component across the optical axis, otherwise the divisions by
// the norm have no finite result.
RectifyingRotations rectifying_rotations(const cv::Matx33d& r, const cv::Vec3d& t_in)
{
    const cv::Matx33d half = rotation_matrix(-rotation_vector(r) / 2.0);
    // The baseline must be expressed in the half-way frame, since rect is applied after the half
    // turns.
    cv::Vec3d t = half * t_in;
    RectifyingRotations out;
    cv::Vec3d e1, e2;
    out.horizontal = std::abs(t[0]) > std::abs(t[1]);
    if (out.horizontal) {
        // Flipping a negative baseline keeps the new x axis pointing towards positive x; otherwise
        // the picture would be turned upside down.
        if (t[0] < 0)
            t = -t;
        e1 = t / cv::norm(t);
        // Perpendicular to t because -t[1] * t[0] + t[0] * t[1] = 0, and without a z part, so it
        // stays in the image plane.
        e2 = cv::Vec3d(-t[1], t[0], 0.0);
        e2 /= cv::norm(e2);
    } else {
        if (t[1] < 0)
            t = -t;
        e2 = t / cv::norm(t);
        e1 = cv::Vec3d(t[1], -t[0], 0.0);
        e1 /= cv::norm(e1);
    }
    const cv::Vec3d e3 = e1.cross(e2);
    // The new axes are the rows, so multiplying by rect gives coordinates along them.
    const cv::Matx33d rect(e1[0], e1[1], e1[2], e2[0], e2[1], e2[2], e3[0], e3[1], e3[2]);
    out.visible = rect * half.t();
    out.infrared = rect * half;
    return out;
}

Region valid_region(const CameraModel& cam, const cv::Matx33d& m)
{
    // Image borders in normalised coordinates. Pixel centres are whole numbers, so the outer edges
    // lie at -0.5 and width - 0.5.
    const double left = (-0.5 - cam.cx) / cam.focal;
    const double top = (-0.5 - cam.cy) / cam.focal;
    const double right = (cam.width - 0.5 - cam.cx) / cam.focal;
    const double bottom = (cam.height - 0.5 - cam.cy) / cam.focal;
    Region r;
    if (std::abs(cam.k) < kCornerRuleLimit) {
        const cv::Vec2d tl = rotate_and_project(m, left, top);
        const cv::Vec2d tr = rotate_and_project(m, right, top);
        const cv::Vec2d bl = rotate_and_project(m, left, bottom);
        const cv::Vec2d br = rotate_and_project(m, right, bottom);
        // Without distortion the projected borders stay straight, so the corners decide: the
        // innermost of the two on each side leaves out the uncovered wedge.
        r.xmin = std::max(tl[0], bl[0]);
        r.xmax = std::min(tr[0], br[0]);
        r.ymin = std::max(tl[1], tr[1]);
        r.ymax = std::min(bl[1], br[1]);
        return r;
    }
    // Distortion bends the borders, so the innermost point may lie between corners. Left and top
    // look for their largest value, right and bottom for their smallest.
    r.xmin = search_edge(cam, m, true, left, top, bottom, 0, +1.0);
    r.xmax = search_edge(cam, m, true, right, top, bottom, 0, -1.0);
    r.ymin = search_edge(cam, m, false, top, left, right, 1, +1.0);
    r.ymax = search_edge(cam, m, false, bottom, left, right, 1, -1.0);
    return r;
}

std::optional<RectifyGeometry> rectify_geometry(int vl_height, int vl_width, int ir_height,
                                                int ir_width, int rows, int cols,
                                                const CalibResult& c, float near_distance,
                                                float far_distance)
{
    if (vl_height <= 0 || vl_width <= 0 || ir_height <= 0 || ir_width <= 0 || rows <= 0 || cols <= 0)
        return std::nullopt;
    // Reads the calibration as 24 consecutive doubles: six values for each of the two cameras,
    // nine of R and three of T. A change to the struct must keep this count and layout in step.
    const double* values = reinterpret_cast<const double*>(&c);
    if (!std::all_of(values, values + 24, [](double v) { return std::isfinite(v); }))
        return std::nullopt;
    if (!(c.f_vl > 0 && c.f_ir > 0 && c.w_vl > 0 && c.h_vl > 0 && c.w_ir > 0 && c.h_ir > 0))
        return std::nullopt;
    if (!(std::abs(c.k_vl) < 1.0 && std::abs(c.k_ir) < 1.0))
        return std::nullopt;
    if (!(std::isfinite(near_distance) && std::isfinite(far_distance) && near_distance > 0
          && near_distance <= far_distance))
        return std::nullopt;
    const cv::Matx33d r(c.R);
    const cv::Vec3d t(c.T[0], c.T[1], c.T[2]);
    // The matrix must survive the trip through its rotation vector, because the half rotation is
    // built from that vector. A half turn such as diag(-1, -1, 1) gives a zero vector, comes back
    // as the identity and is rejected.
    if (!proper_rotation(r) || cv::norm(rotation_matrix(rotation_vector(r)) - r, cv::NORM_INF) > kRotationTolerance)
        return std::nullopt;
    // With a baseline purely along the optical axis there is no image direction to align.
    if (!(std::hypot(t[0], t[1]) > 0.0))
        return std::nullopt;

    RectifyGeometry g;
    // Fits the calibrated camera to the actual image size.
    g.visible = scale_camera(camera_of(c.f_vl, c.k_vl, c.cx_vl, c.cy_vl, c.w_vl, c.h_vl), vl_width,
                             vl_height);
    g.infrared = scale_camera(camera_of(c.f_ir, c.k_ir, c.cx_ir, c.cy_ir, c.w_ir, c.h_ir), ir_width,
                              ir_height);
    const RectifyingRotations rot = rectifying_rotations(r, t);
    if (!matrix_finite(rot.visible) || !matrix_finite(rot.infrared))
        return std::nullopt;
    g.visible_rotation = rot.visible;
    g.infrared_rotation = rot.infrared;
    g.horizontal = rot.horizontal;

    const Region a = valid_region(g.visible, g.visible_rotation);
    const Region b = valid_region(g.infrared, g.infrared_rotation);
    // The intersection of both regions, so that both cameras can cover the rectified view.
    Region both{std::max(a.xmin, b.xmin), std::min(a.xmax, b.xmax), std::max(a.ymin, b.ymin),
                std::min(a.ymax, b.ymax)};
    if (!finite_region(both) || !(both.xmax > both.xmin) || !(both.ymax > both.ymin))
        return std::nullopt;
    const double aspect = static_cast<double>(cols) / rows;
    if (aspect > (both.xmax - both.xmin) / (both.ymax - both.ymin)) {
        // The output is wider in shape than the region, so the full width stays and the height
        // shrinks around its middle. Only ymin is moved, as ymax is not read again.
        both.ymin = (both.ymin + both.ymax) / 2 - (both.xmax - both.xmin) / (2 * aspect);
    } else {
        const double mid = (both.xmin + both.xmax) / 2;
        const double half = (both.ymax - both.ymin) * aspect / 2;
        both.xmin = mid - half;
        both.xmax = mid + half;
    }
    const double f = cols / (both.xmax - both.xmin);
    // Places the outer edge of the first pixel, -0.5, on xmin and ymin. A region of -0.5 to 0.5 in
    // both directions with 640 x 480 output gives ymin = -0.375, f = 640, cx = 319.5 and cy =
    // 239.5.
    g.rectified = camera_of(f, 0.0, -both.xmin * f - 0.5, -both.ymin * f - 0.5, cols, rows);

    // Disparity is this product divided by the distance, so T and the distances must share a unit.
    // With f = 640 and a baseline of 0.05 it is 32: distance 2 gives 16 pixels, distance 0.5 gives
    // 64.
    g.focal_baseline = cv::norm(t) * f;
    const double far_disparity = g.focal_baseline / far_distance;
    const double near_disparity = g.focal_baseline / near_distance;
    const int extent = g.horizontal ? cols : rows;
    // A shift longer than the image side along the baseline is refused, which also keeps the
    // conversions to int below in range.
    if (!std::isfinite(near_disparity) || !(std::round(near_disparity) <= extent))
        return std::nullopt;
    g.min_disparity = static_cast<int>(std::lround(far_disparity));
    g.max_disparity = static_cast<int>(std::lround(near_disparity));
    return g;
}

bool affine_usable(const float affine[6])
{
    return affine && std::all_of(affine, affine + 6, [](float v) { return std::isfinite(v); });
}

int stereo_rectify(int vl_height, int vl_width, int ir_height, int ir_width,
                   const CalibResult* calibration, const float affine[6], float near_distance,
                   float far_distance, float* distance_table, int max_count,
                   RectifiedMap* visible, RectifiedMap* infrared, int orientation)
{
    // Every refusal happens before the first write, so a failed call leaves the maps and the
    // shared state as they were. The return value 0 also occurs on success when no distance table
    // is requested.
    if (!calibration || !visible || !infrared || !affine_usable(affine))
        return 0;
    // The remainder of a negative number is negative in C++; this brings -1 to 3.
    orientation = ((orientation % 4) + 4) % 4;
    const bool odd = orientation % 2 == 1;
    const int map_rows = visible->rows;
    const int map_cols = visible->cols;
    // The geometry is computed on the unturned grid, whose sides are swapped against the maps for
    // a quarter turn.
    const int rows = odd ? map_cols : map_rows;
    const int cols = odd ? map_rows : map_cols;
    const std::optional<RectifyGeometry> geometry = rectify_geometry(
        vl_height, vl_width, ir_height, ir_width, rows, cols, *calibration, near_distance, far_distance);
    if (!geometry || infrared->rows != map_rows || infrared->cols != map_cols)
        return 0;
    const RectifyGeometry& g = *geometry;

    RectifyState& st = rectify_state();
    st.focal_baseline = g.focal_baseline;
    st.min_disparity = g.min_disparity;
    st.max_disparity = g.max_disparity;
    // Ten more than the largest shift, so the window keeps some slack at either end.
    st.margin = g.max_disparity + 10;
    // A quarter turn exchanges rows and columns, and with them the axis of the baseline.
    st.horizontal_baseline = g.horizontal != odd;

    int count = 0;
    if (distance_table && max_count > 0) {
        count = std::min(max_count, g.max_disparity - g.min_disparity + 1);
        // Entry 0 is the far distance itself, which also avoids a division when min_disparity is
        // 0. Entry i belongs to disparity min_disparity + i: with a product of 32 and a minimum of
        // 16, entry 1 is 32 / 17, about 1.88.
        distance_table[0] = far_distance;
        for (int i = 1; i < count; ++i)
            distance_table[i] = static_cast<float>(g.focal_baseline / (g.min_disparity + i));
    }

    const int m = st.margin;
    // The visible table gets a margin on every side because the affine transform and the shift can
    // reach beyond the output grid. The infrared table stays fixed and needs none.
    const cv::Mat raw = turned(source_table(g, g.visible, g.visible_rotation, rows + 2 * m,
                                            cols + 2 * m, -m, -m),
                               orientation);
    const cv::Mat ir = turned(source_table(g, g.infrared, g.infrared_rotation, rows, cols, 0, 0),
                              orientation);

    visible->raw_margin = m;
    visible->raw_rows = raw.rows;
    visible->raw_cols = raw.cols;
    // Taking one pointer range relies on continuous rows, which a freshly allocated cv::Mat has.
    visible->raw_xy.assign(raw.ptr<float>(), raw.ptr<float>() + raw.total() * 2);
    // True when the baseline component points towards growing columns or rows after the turn. The
    // window then starts at m and set_disparity moves it down; otherwise it starts at 0 and moves
    // up.
    const bool forward = g.horizontal ? (calibration->T[0] > 0) == (orientation == 0 || orientation == 3)
                                      : (calibration->T[1] > 0) == (orientation < 2);
    visible->window_offset = forward ? m : 0;
    visible->ext_rows = st.horizontal_baseline ? map_rows : map_rows + m;
    visible->ext_cols = st.horizontal_baseline ? map_cols + m : map_cols;

    std::copy_n(ir.ptr<float>(), ir.total() * 2, infrared->data);
    infrared->update_valid();
    infrared->refresh_fixed();

    // Resets the value left by an earlier rectification. build_extended ends in set_disparity,
    // which raises 0 to min_disparity if that is larger.
    st.current_disparity = 0;
    visible->build_extended(affine);
    return count;
}

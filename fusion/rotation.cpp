/*
 * Converts between rotation matrices and rotation vectors. rotation_vector uses rotation_matrix to
 * test its own candidates, because the sine of an angle alone cannot tell an acute angle from an
 * obtuse one.
 */
#include "rotation.h"

#include <algorithm>
#include <cmath>

namespace {

double max_difference(const cv::Matx33d& a, const cv::Matx33d& b)
{
    double worst = 0.0;
    for (int i = 0; i < 9; ++i)
        worst = std::max(worst, std::abs(a.val[i] - b.val[i]));
    return worst;
}

} // namespace

cv::Vec3d rotation_vector(const cv::Matx33d& r)
{
    // The antisymmetric part of a rotation matrix is the axis times sin(theta), so its length s is
    // the sine.
    cv::Vec3d v((r(2, 1) - r(1, 2)) / 2.0, (r(0, 2) - r(2, 0)) / 2.0, (r(1, 0) - r(0, 1)) / 2.0);
    const double s = cv::norm(v);
    if (s == 0.0)
        return v;
    // Rounding can push s slightly above 1, where asin would give NaN.
    const double theta = std::asin(std::min(s, 1.0));
    const cv::Vec3d axis = v / s;
    const cv::Vec3d acute = axis * theta;
    const double acute_error = max_difference(rotation_matrix(acute), r);
    if (acute_error <= 1e-6)
        return acute;
    // Of the two readings of asin, keep the one nearer to the matrix.
    const cv::Vec3d obtuse = axis * (M_PI - theta);
    return max_difference(rotation_matrix(obtuse), r) <= acute_error ? obtuse : acute;
}

cv::Matx33d rotation_matrix(const cv::Vec3d& v)
{
    const double theta = cv::norm(v);
    if (theta == 0.0)
        return cv::Matx33d::eye();
    const cv::Vec3d n = v / theta;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const cv::Matx33d cross(0.0, -n[2], n[1], n[2], 0.0, -n[0], -n[1], n[0], 0.0);
    // The outer product of n keeps the part along the axis, and cross turns the part perpendicular
    // to it.
    return c * cv::Matx33d::eye() + (1.0 - c) * (cv::Matx31d(n) * cv::Matx13d(n[0], n[1], n[2]))
           + s * cross;
}

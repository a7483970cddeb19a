#pragma once

#include <opencv2/core/matx.hpp>

// Rotation vector of a rotation matrix (axis times angle). The angle comes
// from asin of the antisymmetric part; when that reading does not reproduce
// the matrix within 1e-6, the obtuse angle pi - theta is taken unless it
// reproduces the matrix worse.
cv::Vec3d rotation_vector(const cv::Matx33d& r);

// Rotation matrix of a rotation vector (Rodrigues' formula).
cv::Matx33d rotation_matrix(const cv::Vec3d& v);

#pragma once

#include <opencv2/core/matx.hpp>

// 2 x 3 affine transforms (a00 a01 a02 / a10 a11 a12) composed as 3 x 3
// matrices with the last row 0 0 1.
using Affine = cv::Matx<double, 2, 3>;

// m * a: the new transform a is applied on the right.
Affine compose(const Affine& m, const Affine& a);
Affine translation(double dx, double dy);
// Rotation by degrees about (cx, cy).
Affine rotation_about(double degrees, double cx, double cy);
// Scale about (cx, cy).
Affine scale_about(double s, double cx, double cy);

#pragma once

#include <opencv2/core/matx.hpp>

// Pinhole camera with one radial distortion term. A normalised ray
// (x, y, 1) is projected to (s*x*focal + cx, s*y*focal + cy) with
// s = 1 + k*(x^2 + y^2).
struct CameraModel
{
    double focal = 0.0;
    double k = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    double height = 0.0;
    double width = 0.0;

    cv::Vec2d project(const cv::Vec2d& ray) const;
};

// The model calibrated at model.width x model.height, used at width x height.
CameraModel scale_camera(const CameraModel& model, double width, double height);

// Solves p*(1 + k*|p|^2) = q by Newton's method: one joint update of both
// coordinates, then alternating single-coordinate updates (ten of each).
cv::Vec2d undistort_point(const cv::Vec2d& q, double k);

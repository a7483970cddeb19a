#pragma once

#include "camera_model.h"
#include "fusion.h"
#include "rectified_map.h"

#include <opencv2/core/matx.hpp>

#include <optional>

// Rectified normalised coordinates covered by a camera's image.
struct Region
{
    double xmin = 0.0;
    double xmax = 0.0;
    double ymin = 0.0;
    double ymax = 0.0;
};

// The geometry of one rectification, before any map is filled.
struct RectifyGeometry
{
    CameraModel visible;  // scaled to the actual image sizes
    CameraModel infrared;
    cv::Matx33d visible_rotation; // camera -> rectified coordinates
    cv::Matx33d infrared_rotation;
    bool horizontal = false;
    CameraModel rectified;
    double focal_baseline = 0.0;
    int min_disparity = 0;
    int max_disparity = 0;
};

// Rectifying rotations of the two cameras: (visible, infrared, horizontal).
struct RectifyingRotations
{
    cv::Matx33d visible;
    cv::Matx33d infrared;
    bool horizontal = false;
};
RectifyingRotations rectifying_rotations(const cv::Matx33d& r, const cv::Vec3d& t);

// Region of a camera's image in rectified coordinates: the corners when the
// distortion is negligible, else a search along each edge.
Region valid_region(const CameraModel& camera, const cv::Matx33d& rotation);

// Computes and checks the geometry: every input finite, sizes and focal
// lengths positive, a proper rotation, a baseline, an overlap of the two
// images, 0 < near <= far, and a maximum disparity no larger than the output
// along the baseline. Nothing is allocated; an unusable set gives nullopt.
std::optional<RectifyGeometry> rectify_geometry(int vl_height, int vl_width, int ir_height,
                                                int ir_width, int rows, int cols,
                                                const CalibResult& calibration,
                                                float near_distance, float far_distance);

// Fills both maps and the distance table and returns the entry count; an
// unusable calibration or affine transform leaves everything untouched and
// returns 0. Orientation 1 turns the output a quarter counter-clockwise,
// 2 a half turn, 3 a quarter clockwise.
int stereo_rectify(int vl_height, int vl_width, int ir_height, int ir_width,
                   const CalibResult* calibration, const float affine[6], float near_distance,
                   float far_distance, float* distance_table, int max_count,
                   RectifiedMap* visible, RectifiedMap* infrared, int orientation);

// True when all six values are finite.
bool affine_usable(const float affine[6]);

/*
 * Keeps a lookup table together with the two things derived from it, the validity mask and
 * OpenCV's fixed-point form. Neither follows a change of data by itself: whoever writes entries
 * has to call update_valid and refresh_fixed afterwards.
 */
#include "map.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

Map::Map(int rows_, int cols_, int source_height, int source_width)
    : Array3D<float, 2>(rows_, cols_),
      xmin(-0.5f),
      xmax(static_cast<float>(source_width) - 0.5f),
      ymin(-0.5f),
      ymax(static_cast<float>(source_height) - 0.5f),
      valid_mask(static_cast<std::size_t>(std::max(0, rows)) * std::max(0, cols), 0)
{
}

Map::Map(const Map& other)
    : Array3D<float, 2>(other),
      xmin(other.xmin),
      xmax(other.xmax),
      ymin(other.ymin),
      ymax(other.ymax),
      valid_mask(other.valid_mask),
      fixed_xy(other.fixed_xy.clone()),
      fixed_frac(other.fixed_frac.clone())
{
}

Map::Map(Map&& other) noexcept
    : Array3D<float, 2>(std::move(other)),
      xmin(other.xmin),
      xmax(other.xmax),
      ymin(other.ymin),
      ymax(other.ymax),
      valid_mask(std::move(other.valid_mask)),
      fixed_xy(std::move(other.fixed_xy)),
      fixed_frac(std::move(other.fixed_frac))
{
}

void Map::update_valid()
{
    valid_mask.assign(static_cast<std::size_t>(rows) * cols, 0);
    // Comparisons with NaN are false, and kNoSource lies below xmin, so entries without a source
    // become 0.
    for (int i = 0; i < rows * cols; ++i)
        valid_mask[i] = inside(data[2 * i], data[2 * i + 1]) ? 1 : 0;
}

void Map::refresh_fixed()
{
    // Released tables make remap_from fall back to the float entries.
    if (empty()) {
        fixed_xy.release();
        fixed_frac.release();
        return;
    }
    const cv::Mat entries(rows, cols, CV_32FC2, data);
    cv::convertMaps(entries, cv::noArray(), fixed_xy, fixed_frac, CV_16SC2, false);
}

Array3D<std::uint16_t, 2> map_to_fixed16(const Map& map)
{
    Array3D<std::uint16_t, 2> fixed(map.rows, map.cols);
    // For a width of 640, xmax is 639.5 and the bound 639. Even positions hold x and odd ones y;
    // 10.3 is stored as 165, and kNoSource ends up as 0.
    const float bound[2] = {std::max(0.0f, map.xmax - 0.5f), std::max(0.0f, map.ymax - 0.5f)};
    for (int i = 0; i < map.size; ++i) {
        const float v = std::clamp(map.data[i], 0.0f, bound[i % 2]);
        fixed.data[i] = static_cast<std::uint16_t>(std::lround(16.0f * v));
    }
    return fixed;
}

#pragma once

#include "array3d.h"

#include <opencv2/core.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

// One entry per output pixel: the source x and y in the source image's pixel
// coordinates. A source image of width w spans -0.5 ... w - 0.5.
class Map : public Array3D<float, 2>
{
public:
    Map() = default;
    Map(int rows_, int cols_, int source_height, int source_width);
    Map(const Map& other);
    Map(Map&& other) noexcept;
    Map& operator=(const Map&) = delete;
    Map& operator=(Map&&) = delete;

    // True when (x, y) lies strictly inside the source image.
    bool inside(float x, float y) const { return xmin < x && x < xmax && ymin < y && y < ymax; }
    // Recomputes the valid mask from the entries and the bounds.
    void update_valid();
    // Rebuilds the fixed-point form (16-bit pairs plus interpolation index).
    void refresh_fixed();

    float xmin = -0.5f;
    float xmax = -0.5f;
    float ymin = -0.5f;
    float ymax = -0.5f;
    std::vector<std::uint8_t> valid_mask;
    cv::Mat fixed_xy;
    cv::Mat fixed_frac;
};

// An entry that has no source (a projection that did not converge).
constexpr float kNoSource = -1.0e4f;

// Stores (x, y) at entry i, replacing a non-finite pair by kNoSource.
inline void store_entry(float* entries, std::size_t i, double x, double y)
{
    const bool finite = std::abs(x) < 1.0e6 && std::abs(y) < 1.0e6;
    entries[2 * i] = finite ? static_cast<float>(x) : kNoSource;
    entries[2 * i + 1] = finite ? static_cast<float>(y) : kNoSource;
}

// Fixed-point copy of a map: each coordinate clamped to [0, source size - 1]
// and stored as round(16 x value).
Array3D<std::uint16_t, 2> map_to_fixed16(const Map& map);

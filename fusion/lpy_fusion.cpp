/*
 * Sharpens the infrared colours with edges from the visible image. The visible grey image is
 * reduced and expanded again, and what this loses, times gain, is added equally to red, green and
 * blue of the infrared colour. Sums stay in signed 16-bit matrices until the final loop, because
 * detail can be negative and can push a channel past 255.
 */
#include "fusion_modes.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace {

std::uint8_t to_byte(short v)
{
    return static_cast<std::uint8_t>(std::clamp<int>(v, 0, 255));
}

// pyrUp to the given size. OpenCV's pyrUp leaves the last column of an
// odd-width multi-channel result undefined, so the source is padded by
// reflection to the next even size, expanded, and cropped.
cv::Mat expand(const cv::Mat& reduced, const cv::Size& size, cv::Mat& padded, cv::Mat& up)
{
    // For a 5 x 5 image the 2 x 2 level is padded to 3 x 3, expanded to 6 x 6 and cropped to 5 x
    // 5. The result shares its pixels with up, so up must not be reused while it is needed.
    cv::copyMakeBorder(reduced, padded, 0, size.height % 2, 0, size.width % 2, cv::BORDER_REFLECT_101);
    cv::pyrUp(padded, up, cv::Size(padded.cols * 2, padded.rows * 2));
    return up(cv::Rect(0, 0, size.width, size.height));
}

} // namespace

void LPYFusion::set_param(int which, int value)
{
    if (which == 1)
        gain = std::max(value, 0);
}

void LPYFusion::process(const Image<3>& visible, const Image<1>& infrared,
                        const Temperature& temperature, std::uint32_t* out)
{
    if (!same_grid(visible, infrared, temperature) || infrared.empty())
        return;
    const int rows = infrared.rows;
    const int cols = infrared.cols;
    const PaletteRgb palette = palette_cache_copy(palette_name);
    const TempRange r = range();

    const cv::Mat vis(rows, cols, CV_8UC3, visible.data);
    cv::cvtColor(vis, grey_, cv::COLOR_RGB2GRAY);
    cv::cvtColor(grey_, grey3_, cv::COLOR_GRAY2RGB);
    grey3_.convertTo(g_, CV_16SC3);

    colour_.create(rows, cols, CV_16SC3);
    // forEach may run on several threads, so the grey buffer is local to each call.
    colour_.forEach<cv::Vec3s>([&](cv::Vec3s& px, const int* pos) {
        const int i = pos[0] * cols + pos[1];
        std::uint8_t grey_rgb[3];
        const std::uint8_t* c =
            infrared_colour(palette, r, infrared.data[i], temperature.data[i], grey_rgb);
        px = cv::Vec3s(c[0], c[1], c[2]);
    });

    cv::Mat blurred = g_; // too small for a pyramid level: no detail
    if (rows / 2 > 0 && cols / 2 > 0) {
        cv::pyrDown(g_, reduced_, cv::Size(cols / 2, rows / 2));
        blurred = expand(reduced_, cv::Size(cols, rows), padded_, up_);
    }
    const double k = gain;
    // With gain 4, grey 120 over a blurred 110 adds 40, while flat areas add 0.
    detail_ = k * g_ - k * blurred;
    cv::add(detail_, colour_, fused_);

    for (int y = 0; y < rows; ++y) {
        const auto* f = fused_.ptr<cv::Vec3s>(y);
        const auto* c = colour_.ptr<cv::Vec3s>(y);
        for (int x = 0; x < cols; ++x) {
            const int i = y * cols + x;
            if (!infrared.is_valid(i)) {
                out[i] = kBlack;
                continue;
            }
            // Without a visible source there is no real detail, so the plain infrared colour is
            // used.
            const cv::Vec3s& v = visible.is_valid(i) ? f[x] : c[x];
            out[i] = pack_pixel(to_byte(v[0]), to_byte(v[1]), to_byte(v[2]));
        }
    }
}

/*
 * Resamples an image through a map with bilinear interpolation, in parallel bands of rows. The
 * fixed-point tables are used when the map has them, the float entries otherwise. The result
 * borrows the map's validity mask instead of copying it.
 */
#include "array3d.h"
#include "map.h"

#include <opencv2/imgproc.hpp>

template <typename T, int N>
void Remappable<T, N>::remap_from(const T* src, int src_rows, int src_cols, const Map& map)
{
    if (!src || src_rows <= 0 || src_cols <= 0) {
        this->allocate(map.rows, map.cols);
    } else {
        this->reshape(map.rows, map.cols);
        if (!this->empty()) {
            const int type = CV_MAKETYPE(cv::DataType<T>::depth, N);
            // The cast only satisfies the cv::Mat constructor; in is read, not written.
            const cv::Mat in(src_rows, src_cols, type, const_cast<T*>(src));
            const cv::Mat out(this->rows, this->cols, type, this->data);
            const cv::Mat entries(map.rows, map.cols, CV_32FC2, map.data);
            const bool fixed = !map.fixed_xy.empty();
            // Bands of rows on the worker pool; each writes its own rows.
            cv::parallel_for_(cv::Range(0, this->rows), [&](const cv::Range& band) {
                // dst is a header over the band's rows. Size and type already match, so cv::remap
                // writes straight into this object's buffer.
                cv::Mat dst = out.rowRange(band);
                if (fixed)
                    cv::remap(in, dst, map.fixed_xy.rowRange(band), map.fixed_frac.rowRange(band),
                              cv::INTER_LINEAR, cv::BORDER_REPLICATE, cv::Scalar());
                else
                    cv::remap(in, dst, entries.rowRange(band), cv::noArray(), cv::INTER_LINEAR,
                              cv::BORDER_REPLICATE, cv::Scalar());
            }, this->rows / 8.0);
        }
    }
    // Points into the map's own vector, so the map must outlive this use and its mask must not be
    // reallocated meanwhile.
    valid = map.valid_mask.empty() ? nullptr : map.valid_mask.data();
}

template <typename T, int N>
void Remappable<T, N>::remap(const Map& map)
{
    // cv::remap cannot work in place, so the old pixels move into a local that lives until the
    // call below is done.
    const Array3D<T, N> source = std::move(static_cast<Array3D<T, N>&>(*this));
    remap_from(source.data, source.rows, source.cols, map);
}

// The template bodies are in this source file, so another pixel type needs its own line here.
template class Remappable<std::uint8_t, 1>;
template class Remappable<std::uint8_t, 3>;
template class Remappable<std::uint16_t, 1>;

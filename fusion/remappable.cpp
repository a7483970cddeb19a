#include "array3d.h"
#include "map.h"

#include <opencv2/imgproc.hpp>

template <typename T, int N>
void Remappable<T, N>::remap(const Map& map)
{
    Array3D<T, N> result(map.rows, map.cols);
    if (!this->empty() && !result.empty()) {
        const int type = CV_MAKETYPE(cv::DataType<T>::depth, N);
        const cv::Mat src(this->rows, this->cols, type, this->data);
        cv::Mat dst(result.rows, result.cols, type, result.data);
        if (!map.fixed_xy.empty()) {
            cv::remap(src, dst, map.fixed_xy, map.fixed_frac, cv::INTER_LINEAR,
                      cv::BORDER_REPLICATE, cv::Scalar());
        } else {
            const cv::Mat entries(map.rows, map.cols, CV_32FC2, map.data);
            cv::remap(src, dst, entries, cv::noArray(), cv::INTER_LINEAR,
                      cv::BORDER_REPLICATE, cv::Scalar());
        }
    }
    static_cast<Array3D<T, N>&>(*this) = std::move(result);
    valid = map.valid_mask.empty() ? nullptr : map.valid_mask.data();
}

template class Remappable<std::uint8_t, 1>;
template class Remappable<std::uint8_t, 3>;
template class Remappable<std::uint16_t, 1>;

#pragma once

#include "fusion_base.h"

#include <opencv2/core/mat.hpp>

// Visible only: the visible pixel where it has a source, else black.
class VLOnly : public Fusion
{
public:
    void process(const Image<3>& visible, const Image<1>& infrared, const Temperature& temperature,
                 std::uint32_t* out) override;
    std::string palette() const override { return std::string(); }
    void set_palette(const std::string&) override {}
};

// Infrared only: the infrared colour where it has a source, else black.
class IROnly : public PseudoColorFusion
{
public:
    void process(const Image<3>& visible, const Image<1>& infrared, const Temperature& temperature,
                 std::uint32_t* out) override;
};

// Blend of the visible luminance (weight / 256) and the infrared colour.
class MeanFusion : public PseudoColorFusion
{
public:
    void process(const Image<3>& visible, const Image<1>& infrared, const Temperature& temperature,
                 std::uint32_t* out) override;
    // which 0 sets the weight, clamped to 0...256.
    void set_param(int which, int value) override;

    std::int32_t weight = 128;
};

// Infrared colour plus gain times the visible image's finest pyramid level.
class LPYFusion : public PseudoColorFusion
{
public:
    void process(const Image<3>& visible, const Image<1>& infrared, const Temperature& temperature,
                 std::uint32_t* out) override;
    // which 1 sets the gain, at least 0.
    void set_param(int which, int value) override;

    std::int32_t gain = 4;

private:
    // Working matrices, kept between passes so that their buffers are reused.
    cv::Mat grey_, grey3_, g_, colour_, reduced_, padded_, up_, detail_, fused_;
};

// Spectral blend of 6 x 6 blocks: low frequencies from the infrared image,
// high ones from the visible luminance.
class FTFusion : public PseudoColorFusion
{
public:
    FTFusion();
    void process(const Image<3>& visible, const Image<1>& infrared, const Temperature& temperature,
                 std::uint32_t* out) override;

    float sigma = 0.2f;
    float weights[40]; // [k][l], k = 0...7 (rows), l = 0...4 (columns)
};

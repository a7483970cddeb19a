// The display's per-frame chain (YUYV -> grey -> colour-bar stretch ->
// palette -> isotherm -> contrast -> sharpness), ours beside the equivalent
// single-threaded OpenCV chain, at the two sensor sizes.
#include "color_bar.h"
#include "image_processor.h"
#include "isothermcolor.h"
#include "palette.h"
#include "palette_selector.h"
#include "run_time_reporter.h"
#include "test_scene.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QImage>

#include <cstdio>
#include <string>

namespace {

constexpr double kBarLow = 30.0, kBarHigh = 70.0;    // colour-bar span, °C
constexpr double kIsoLow = 40.0, kIsoHigh = 60.0;    // isotherm span, °C
constexpr unsigned kContrast = 160;
constexpr unsigned kSharpness = 200;
// The OpenCV chain names its table "YP0300" in a literal, so a change here needs a matching change
// there.
constexpr int kPalette = 300;

void bench_ours(benchmark::State& state, int width, int height)
{
    const TestScene scene = make_test_scene(width, height);
    const int n = width * height;

    // Set-up and buffers stay outside the timed loop; what is measured is the per-frame work.
    ImageProcessor processor;
    processor.set_contrast(kContrast);
    processor.set_sharpness(kSharpness);
    ColorBar bar;
    bar.init(width, height);
    bar.set_span(kBarLow, kBarHigh);
    bar.set_enabled(true);
    PaletteSelector palette;
    palette.set_palette(kPalette);
    IsothermColor isotherm;
    isotherm.init(width, height);
    isotherm.set_span(kIsoLow, kIsoHigh);
    isotherm.set_enabled(true);

    const size_t pixels = static_cast<size_t>(n);
    std::vector<uint8_t> grey(pixels), stretched(pixels);
    // QImage pads rows to a multiple of 4 bytes. 256 x 3 = 768 and 640 x 3 = 1920 need no padding,
    // so the steps below can treat the image as one run of n pixels.
    QImage coloured(width, height, QImage::Format_RGB888);   // rows tightly packed at these widths
    for (auto _ : state) {
        ImageProcessor::yuyv2y8(scene.yuyv.data(), n, grey.data());
        bar.image_colorbar(scene.temp.data(), n, grey.data(), stretched.data());
        // bits() detaches an image whose data is shared and may then move the pixels, so the
        // pointer is fetched anew in each pass.
        uint8_t* rgb = coloured.bits();
        palette.apply(stretched.data(), n, rgb);
        // Works in place: the palette's output is both the colour input and the destination.
        isotherm.isotherm_color(scene.temp.data(), n, stretched.data(), rgb, rgb);
        QImage shown = processor.adjust_sharpness(processor.adjust_contrast(coloured));
        benchmark::DoNotOptimize(shown.constBits());
    }
}

void bench_opencv(benchmark::State& state, int width, int height)
{
    // Keeps OpenCV on one thread, so that the ratio compares the chains and not the number of
    // cores.
    cv::setNumThreads(0);
    const TestScene scene = make_test_scene(width, height);
    // Both headers wrap the scene's memory without copying, so scene must outlive them. The casts
    // are needed because this constructor takes a non-const pointer; the loop just reads from
    // these two.
    const cv::Mat yuyv(height, width, CV_8UC2, const_cast<uint8_t*>(scene.yuyv.data()));
    const cv::Mat temp(height, width, CV_16UC1, const_cast<uint16_t*>(scene.temp.data()));

    const double bar_low = celsius_to_raw(kBarLow), bar_high = celsius_to_raw(kBarHigh);
    // Linear map from bar_low to 0 and bar_high to 255. At 16 raw units per kelvin the 40 degree
    // span is 640 units and alpha about 0.398; convertTo saturates what falls outside.
    const double alpha = 255.0 / (bar_high - bar_low);
    const double beta = -bar_low * alpha;
    const cv::Scalar iso_low(celsius_to_raw(kIsoLow)), iso_high(celsius_to_raw(kIsoHigh));

    build_palette_map();
    const PaletteTable& table = *palette_map().at("YP0300");
    // A three-channel table is looked up channel by channel, which is why the grey image is first
    // expanded to three equal channels.
    cv::Mat lut(1, 256, CV_8UC3);
    for (int g = 0; g < 256; ++g)
        lut.at<cv::Vec3b>(0, g) = cv::Vec3b(table.rgb[g][0], table.rgb[g][1], table.rgb[g][2]);

    // 160 / 128 = 1.25 with the offset 128 x (1 - 1.25) = -32 below: mid-grey 128 stays 128, and
    // 200 becomes 218.
    const double k = kContrast / 128.0;
    // 72 / 128 = 0.5625, so the kernel has 3.25 in the centre and -0.5625 at four neighbours. The
    // sum is 1, which leaves flat areas unchanged.
    const float f = float(kSharpness - 128) / 128.0f;
    // p + (sum - p) f with the sharpening kernel as one 3 x 3 kernel.
    const cv::Mat kernel = (cv::Mat_<float>(3, 3) << 0, -f, 0, -f, 1 + 4 * f, -f, 0, -f, 0);

    // Declared outside the loop so that passes after the first reuse the allocations, as size and
    // type stay the same.
    cv::Mat grey, stretched, grey_rgb, coloured, mask, contrasted, sharpened;
    for (auto _ : state) {
        cv::extractChannel(yuyv, grey, 0);
        temp.convertTo(stretched, CV_8U, alpha, beta);
        cv::cvtColor(stretched, grey_rgb, cv::COLOR_GRAY2RGB);
        cv::LUT(grey_rgb, lut, coloured);
        cv::inRange(temp, iso_low, iso_high, mask);
        // Pixels inside the isotherm, both limits included, take their palette colour; the rest
        // keep the grey already in grey_rgb.
        coloured.copyTo(grey_rgb, mask);
        grey_rgb.convertTo(contrasted, -1, k, 128.0 * (1.0 - k));
        cv::filter2D(contrasted, sharpened, -1, kernel);
        benchmark::DoNotOptimize(sharpened.data);
    }
}

// Frames per second of both pipelines and their ratio, per size.
void print_summary(const RunTimeReporter& reporter)
{
    std::printf("\n%-10s %12s %12s %14s\n", "size", "ours fps", "OpenCV fps", "ours / OpenCV");
    for (const char* size : {"256x192", "640x512"}) {
        // These benchmarks are registered without UseRealTime, so their names have no "/real_time"
        // ending.
        const double ours_fps = reporter.rate(std::string("ours/") + size);
        const double cv_fps = reporter.rate(std::string("opencv/") + size);
        if (ours_fps <= 0 || cv_fps <= 0)
            continue;
        std::printf("%-10s %12.0f %12.0f %14.2f\n", size, ours_fps, cv_fps, ours_fps / cv_fps);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const struct { const char* name; int width, height; } sizes[] = {{"256x192", 256, 192}, {"640x512", 640, 512}};
    for (const auto& s : sizes) {
        const int w = s.width, h = s.height;
        benchmark::RegisterBenchmark((std::string("ours/") + s.name).c_str(),
                                     [w, h](benchmark::State& st) { bench_ours(st, w, h); });
        benchmark::RegisterBenchmark((std::string("opencv/") + s.name).c_str(),
                                     [w, h](benchmark::State& st) { bench_opencv(st, w, h); });
    }
    return run_benchmarks(argc, argv, print_summary);
}

/*
 * Derives the raw value, the grey and the YUYV pair of a pixel from one temperature, so the three
 * buffers agree, with a fixed seed for repeatable noise.
 */
#include "test_scene.h"

#include <algorithm>
#include <cmath>
#include <random>

TestScene make_test_scene(int width, int height)
{
    TestScene s;
    s.width = width;
    s.height = height;
    const size_t n = size_t(width) * size_t(height);
    s.temp.resize(n);
    s.grey.resize(n);
    s.yuyv.resize(2 * n);

    std::mt19937 random(1234);
    std::normal_distribution<double> noise(0.0, 0.4);
    const double lowest = 20.0, highest = 80.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x - 0.6 * width) / (0.2 * width);
            const double dy = (y - 0.4 * height) / (0.2 * height);
            const double c = 25.0 + 15.0 * x / width + 50.0 * std::exp(-(dx * dx + dy * dy)) + noise(random);
            // Clamping keeps the grey below within 0 to 255 before it is narrowed. For 50 °C it is
            // 30 / 60 x 255 = 127.5, rounded to 128; 20 °C gives the raw value 4690.
            const double t = std::clamp(c, lowest, highest);
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            s.temp[i] = uint16_t(std::lround((t + 273.15) * 16.0));
            s.grey[i] = uint8_t(std::lround((t - lowest) / (highest - lowest) * 255.0));
            s.yuyv[2 * i] = s.grey[i];
            // 128 is neutral chroma, so the frame has no colour.
            s.yuyv[2 * i + 1] = 128;
        }
    }
    return s;
}

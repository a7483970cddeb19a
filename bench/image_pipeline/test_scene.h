#pragma once

#include <cstdint>
#include <vector>

// A synthetic thermal frame: a warm blob over a cooler gradient with some
// noise, as raw temperatures (1/16 K), the matching 8-bit grey and the YUYV
// frame the camera would deliver for it (luminance = grey).
struct TestScene
{
    int width = 0;
    int height = 0;
    std::vector<uint16_t> temp;
    std::vector<uint8_t> grey;
    std::vector<uint8_t> yuyv;
};

TestScene make_test_scene(int width, int height);

#pragma once

#include "thpix.h"

#include <QString>

#include <cstdint>
#include <vector>

// Radiometric pictures for tests, written by the application's own picture
// writer over a JPEG of the infrared grey image.
struct picture_spec_t
{
    int width = 256;
    int height = 192;
    int ir_format = THPIX_FORMAT_Y8;        // THPIX_FORMAT_Y8 (w x h bytes) or _Y16 (w x h x 2)
    int temp_format = THPIX_FORMAT_Y14;     // 1/16 K; THPIX_FORMAT_Y16 stores 1/64 K
    bool visible = false;                   // a 320 x 240 visible-light block with a calibration
    int vl_format = THPIX_FORMAT_RGB;       // THPIX_FORMAT_RGB or _RGBA
    int fusion_width = 256;
    int fusion_height = 192;
    int palette = 500;
    int rotate = THPIX_ROTATE_0;
    int mir_flip = THPIX_MIRFLP_ORIGIN;
    bool shapes = true;                     // a point (40, 50) and a line (10, 20)-(100, 20)
};

constexpr int picture_vl_width = 320;
constexpr int picture_vl_height = 240;

// Temperature of pixel (x, y) in 1/16 K: 20 C plus x / 8 kelvin.
uint16_t picture_temp(int x, int y);
// The blocks as the writer stores them.
std::vector<uint8_t> picture_ir_block(const picture_spec_t& spec);
std::vector<uint8_t> picture_temp_block(const picture_spec_t& spec);
std::vector<uint8_t> picture_vl_block(const picture_spec_t& spec);

// Writes the picture; false when the JPEG or the packing failed.
bool write_picture(const QString& path, const picture_spec_t& spec = picture_spec_t());

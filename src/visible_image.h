#pragma once

#include "thpix.h"

#include <QImage>

// The visible-light block of a picture record as an image that owns its
// pixels: "RGB" blocks as RGB888, "RGBA" blocks as RGBA8888, other formats
// by their bytes per pixel (3 or 4). A null image (logged) when the block is
// missing or shorter than its width and height need.
QImage visible_image(const Thpix_AllData_t& record);

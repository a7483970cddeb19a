#pragma once

// Pixel count of a width x height frame; 0 unless both are positive and
// the product fits an int.
int frame_pixel_count(int width, int height);

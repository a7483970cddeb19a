#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class ColorBar;
class IsothermColor;
class PaletteSelector;

// The working images of one displayed frame: the 8-bit grey image, its
// colour-bar stretch and its pseudo-colours. The buffers are kept from frame
// to frame; what is handed on is a new image that owns its pixels.
class FrameRender
{
public:
    // The grey image of `pixels` pixels from an image part of `image_bytes`
    // bytes: "YUYV" the luminance bytes, "Y16" the low byte of each pixel,
    // "Y8" the bytes themselves. Pixels the part does not hold, and all of
    // them for any other format, are 0. The buffer holds at least
    // `image_bytes` bytes, zero after the pixels.
    void make_grey(const QString& format, const uint8_t* image, int image_bytes, int pixels);

    // The grey image stretched by the colour bar, coloured by the palette and
    // greyed outside the isotherm span, as a width x height RGB888 image.
    // Both temperature steps need a value for every pixel and a component
    // set up for this frame size: otherwise the stretch is a copy and no
    // pixel is greyed. A null image when the grey image is smaller.
    QImage colour(ColorBar& color_bar, const PaletteSelector& palette, const IsothermColor& isotherm,
                  const uint16_t* temp, int temp_values, int width, int height);

    const uint8_t* grey() const { return grey_bytes.data(); }
    int grey_size() const { return int(grey_bytes.size()); }

private:
    std::vector<uint8_t> grey_bytes;
    std::vector<uint8_t> stretched;
    std::vector<uint8_t> coloured;
};

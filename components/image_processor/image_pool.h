#pragma once

#include <QImage>
#include <QSize>

#include <vector>

// Result images that are reused once nobody outside the pool holds them.
// An image handed on shares its pixels with the pool; while anyone else
// holds it the pool leaves it alone and writes a new image instead, so every
// image handed on keeps owning its pixels.
class ImagePool
{
public:
    explicit ImagePool(size_t size = 3);
    // An image of this size and format that only the pool holds, to be
    // written through bits()/scanLine() and then handed on by value. Its
    // pixels are undefined; a null image when it cannot be allocated.
    QImage& acquire(QSize size, QImage::Format format);

private:
    std::vector<QImage> images;
    size_t next = 0;
};

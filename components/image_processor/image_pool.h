#pragma once

#include <QImage>
#include <QSize>

#include <vector>

// Result images that are reused once nobody outside the pool holds them,
// which saves an allocation per result. An image handed on shares its
// pixels with the pool; the pool only writes an image that it alone holds
// (and QImage's copy-on-write would copy a shared one before any write), so
// every image handed on keeps owning its pixels.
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

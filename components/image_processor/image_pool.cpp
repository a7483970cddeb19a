#include "image_pool.h"

ImagePool::ImagePool(size_t size) : images(size ? size : 1) {}

QImage& ImagePool::acquire(QSize size, QImage::Format format)
{
    for (QImage& image : images)
        if (image.isDetached() && image.size() == size && image.format() == format)
            return image;
    // Replace an image nobody holds any more, else the oldest slot (its
    // holders keep their copy).
    size_t slot = next;
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i].isDetached())
            slot = i;
    if (slot == next)
        next = (next + 1) % images.size();
    images[slot] = QImage(size, format);
    return images[slot];
}

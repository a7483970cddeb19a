/*
 * Hands pictures to QML: send_image stores the newest one in the provider and then signals, and
 * requestImage returns it, scaled down or up when a full size is requested.
 */
#include "show_image.h"

ImageProvider::ImageProvider() : QObject(nullptr), QQuickImageProvider(QQuickImageProvider::Image) {}

QImage ImageProvider::requestImage(const QString&, QSize* size, const QSize& requested_size)
{
    if (size)
        *size = image.size();
    if (requested_size.width() > 0 && requested_size.height() > 0 && !image.isNull())
        return image.scaled(requested_size, Qt::KeepAspectRatio, Qt::FastTransformation);
    return image;
}

void ImageProvider::set_image(const QImage& new_image) { image = new_image; }

ShowImage::ShowImage(QObject* parent) : QObject(parent), image_provider(new ImageProvider) {}

ShowImage::~ShowImage()
{
    if (provider_owned)
        delete image_provider;
}

ImageProvider* ShowImage::hand_over_provider()
{
    provider_owned = false;
    return image_provider;
}

void ShowImage::send_image(QImage send_img)
{
    // Stored before the signal, since a directly connected handler could otherwise fetch the
    // previous picture.
    image_provider->set_image(send_img);
    emit callQmlRefreshImg();
}

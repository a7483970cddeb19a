/*
 * Converts the image to RGB888 and, unless its size already matches, paints it scaled onto a black
 * canvas.
 */
#include "letterbox.h"

#include <QPainter>

QImage letterbox(const QImage& image, int width, int height)
{
    QImage source = image.convertToFormat(QImage::Format_RGB888);
    if (source.isNull() || (source.width() == width && source.height() == height))
        return source;
    QImage out(width, height, QImage::Format_RGB888);
    out.fill(Qt::black);
    if (width <= 0 || height <= 0)
        return out;
    const QImage scaled = source.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
    QPainter p(&out);
    // A 100 x 100 image for 640 x 480 is scaled to 480 x 480 and drawn at x = 80, y = 0.
    p.drawImage((width - scaled.width()) / 2, (height - scaled.height()) / 2, scaled);
    return out;
}

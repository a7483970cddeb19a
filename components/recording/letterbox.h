#pragma once

#include <QImage>

// `image` scaled to fit width × height keeping its aspect ratio, centred on
// black: always exactly width × height, RGB888.
QImage letterbox(const QImage& image, int width, int height);

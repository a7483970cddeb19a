#pragma once

#include <QImage>

// `image` scaled to fit width × height keeping its aspect ratio, centred on
// black: exactly width × height, RGB888 (a null image stays null).
QImage letterbox(const QImage& image, int width, int height);

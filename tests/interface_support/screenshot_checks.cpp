/*
 * Pixel checks for screenshots: one compares a single point with an expected colour, the other
 * counts the colours in a rectangle.
 */
#include "screenshot_checks.h"

#include <QSet>

::testing::AssertionResult near_colour(const QImage& shot, QPointF at, QColor expected, int tolerance)
{
    // toPoint() rounds, so (10.6, 4.4) reads pixel (11, 4).
    const QColor c = shot.pixelColor(at.toPoint());
    // The limit is inclusive: expected 100 with tolerance 12 accepts 88 to 112. Alpha is not
    // compared.
    if (qAbs(c.red() - expected.red()) <= tolerance && qAbs(c.green() - expected.green()) <= tolerance
        && qAbs(c.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel at (" << at.x() << ", " << at.y() << ") is "
                                         << c.name().toStdString() << ", expected " << expected.name().toStdString();
}

int distinct_colours(const QImage& image, const QRect& area)
{
    QSet<QRgb> colours;
    // QRect's bottom() and right() are the last pixels inside, hence <=; an empty area gives 0.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

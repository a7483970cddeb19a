#pragma once

#include <QColor>

class QPainter;

// Pen and brush settings shared by the icon drawings.
// A round-capped outline of the given width, no fill.
void outline(QPainter& p, const QColor& c, qreal width);
// A solid fill, no outline.
void fill(QPainter& p, const QColor& c);

/*
 * Both functions replace pen and brush together, so nothing of the previous style remains.
 */
#include "icon_strokes.h"

#include <QPainter>

void outline(QPainter& p, const QColor& c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void fill(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

/*
 * Each drawing function paints one icon on a 64 x 64 grid with the painter it is given, and the
 * table at the end ties it to a file name and a pixel size. Pen and brush persist from shape to
 * shape, so they are set again whenever the style changes, and later shapes cover earlier ones.
 */
#include "analysis_icons.h"

#include "icon_strokes.h"

#include <QPainter>

namespace {

const QColor white(Qt::white);
const QColor hot(0xE8, 0x3A, 0x2E);
const QColor warm(0xF9, 0xBB, 0x00);
const QColor accent(0x4D, 0x72, 0xE0);
const QColor chosen(0xFF, 0x9A, 0x1F);

void draw_save(QPainter& p)
{
    // A disk: body, shutter and label.
    outline(p, white, 4);
    p.drawPolygon(QPolygonF({QPointF(10, 10), QPointF(46, 10), QPointF(54, 18), QPointF(54, 54), QPointF(10, 54)}));
    fill(p, white);
    p.drawRect(QRectF(20, 10, 20, 14));
    p.drawRoundedRect(QRectF(18, 34, 28, 14), 2, 2);
}

void draw_report(QPainter& p)
{
    // A page with a folded corner and text lines.
    outline(p, white, 4);
    p.drawPolygon(QPolygonF({QPointF(14, 6), QPointF(40, 6), QPointF(52, 18), QPointF(52, 58), QPointF(14, 58)}));
    p.drawPolyline(QPolygonF({QPointF(40, 6), QPointF(40, 18), QPointF(52, 18)}));
    outline(p, white, 3);
    for (int y : {28, 36, 44})
        p.drawLine(QPointF(22, y), QPointF(44, y));
    outline(p, warm, 3);
    p.drawLine(QPointF(22, 51), QPointF(34, 51));
}

// Two overlapping frames: the infrared and the visible picture.
void dual_frames(QPainter& p, const QColor& back, const QColor& front)
{
    outline(p, back, 4);
    p.drawRoundedRect(QRectF(8, 8, 34, 28), 3, 3);
    // Filling the front frame before outlining it hides the back frame's lines where the two
    // overlap, x 22 to 42 and y 26 to 36.
    fill(p, front);
    p.drawRoundedRect(QRectF(22, 26, 34, 28), 3, 3);
    outline(p, white, 3);
    p.drawRoundedRect(QRectF(22, 26, 34, 28), 3, 3);
}

void draw_image_mode_btn(QPainter& p) { dual_frames(p, white, QColor(0x55, 0x55, 0x55)); }

// With one colour for both frames, the white outline alone keeps the front one distinct.
void draw_image_mode_chosen(QPainter& p) { dual_frames(p, chosen, chosen); }

void draw_ir_mode(QPainter& p)
{
    // The gradient runs upwards, from y 56 to y 8: dark blue at the bottom, red at y 32 and yellow
    // at the top.
    QLinearGradient g(0, 56, 0, 8);
    g.setColorAt(0.0, QColor(0x20, 0x10, 0x70));
    g.setColorAt(0.5, hot);
    g.setColorAt(1.0, warm);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(8, 8, 48, 48), 6, 6);
    fill(p, QColor(0xFF, 0xF4, 0xC0));
    p.drawEllipse(QPointF(32, 28), 8, 8);
}

void draw_rgb_mode(QPainter& p)
{
    // This mode adds colour channels, so overlaps turn brighter: red and green give (0xF0, 0xD0,
    // 0x50). It stays set on the painter after the return.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    fill(p, QColor(0xD0, 0x20, 0x20));
    p.drawEllipse(QPointF(24, 24), 16, 16);
    fill(p, QColor(0x20, 0xB0, 0x30));
    p.drawEllipse(QPointF(40, 24), 16, 16);
    fill(p, QColor(0x20, 0x40, 0xD0));
    p.drawEllipse(QPointF(32, 40), 16, 16);
}

void draw_pip_mode(QPainter& p)
{
    outline(p, white, 4);
    p.drawRoundedRect(QRectF(6, 10, 52, 44), 4, 4);
    fill(p, hot);
    p.drawRect(QRectF(30, 30, 22, 18));
}

void draw_mix_mode(QPainter& p)
{
    // Both discs have alpha 0xC0, about three quarters opaque, so the first shows through the
    // second between x 22 and 42.
    fill(p, QColor(0xE8, 0x3A, 0x2E, 0xC0));
    p.drawEllipse(QPointF(24, 32), 18, 18);
    fill(p, QColor(0x4D, 0x72, 0xE0, 0xC0));
    p.drawEllipse(QPointF(40, 32), 18, 18);
}

void draw_spo_mode(QPainter& p)
{
    outline(p, white, 4);
    p.drawEllipse(QPointF(32, 32), 22, 22);
    // The four hair lines cross the ring and stop 14 units from the centre, which leaves a gap
    // around the dot of radius 8.
    p.drawLine(QPointF(32, 4), QPointF(32, 18));
    p.drawLine(QPointF(32, 46), QPointF(32, 60));
    p.drawLine(QPointF(4, 32), QPointF(18, 32));
    p.drawLine(QPointF(46, 32), QPointF(60, 32));
    fill(p, hot);
    p.drawEllipse(QPointF(32, 32), 8, 8);
}

void draw_quorel_logo(QPainter& p)
{
    // A warm ring with a tail, on a dark rounded square.
    fill(p, QColor(0x1A, 0x1A, 0x2E));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    // The gradient turns about the ring's own centre, starting at the top. Its first and last
    // stops are equal, so no seam shows there; red falls at the bottom.
    QConicalGradient g(32, 30, 90);
    g.setColorAt(0.0, warm);
    g.setColorAt(0.5, hot);
    g.setColorAt(1.0, warm);
    p.setPen(QPen(QBrush(g), 8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(32, 30), 16, 16);
    p.setPen(QPen(accent, 8, Qt::SolidLine, Qt::RoundCap));
    // The tail starts about 12.8 units from the ring's centre, inside the stroke that covers 12 to
    // 20, so the two join without a gap.
    p.drawLine(QPointF(40, 40), QPointF(50, 52));
}

} // namespace

const std::vector<icon_t>& analysis_icon_table()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<icon_t> table = {
        {"image_mode_btn.png", 64, draw_image_mode_btn},
        {"image_mode_chosen.png", 64, draw_image_mode_chosen},
        {"ir_mode.png", 64, draw_ir_mode},
        {"mix_mode.png", 64, draw_mix_mode},
        {"pip_mode.png", 64, draw_pip_mode},
        {"quorel_logo.png", 128, draw_quorel_logo},
        {"report.png", 64, draw_report},
        {"rgb_mode.png", 64, draw_rgb_mode},
        {"save.png", 64, draw_save},
        {"spo_mode.png", 64, draw_spo_mode},
    };
    return table;
}

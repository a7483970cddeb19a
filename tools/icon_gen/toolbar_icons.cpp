/*
 * Paints the toolbar symbols as strokes and filled shapes, and lists each drawing function with
 * its file name and image size for the generator to render and save. All drawings use one grid of
 * 64 units centred on (32, 32), including the two entries of size 32, so the size in the table is
 * not the coordinate range. outline and fill select how the following shapes are drawn, and that
 * choice stays on the painter until the next call. Functions that move or turn the painter restore
 * it before they return.
 */
#include "toolbar_icons.h"

#include "icon_strokes.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor white(Qt::white);
const QColor hot(0xE8, 0x3A, 0x2E);
const QColor cold(0x3A, 0x7B, 0xE8);

// The head ends at tip and points along angle_deg, which turns clockwise because y grows
// downwards. size is its length and the base is 1.2 times as wide. With tip (40, 12), angle 0 and
// size 12 the base corners are (28, 19.2) and (28, 4.8). The painter is left in white fill.
void arrow_head(QPainter& p, QPointF tip, qreal angle_deg, qreal size)
{
    const qreal a = qDegreesToRadians(angle_deg);
    const QPointF back(tip.x() - size * qCos(a), tip.y() - size * qSin(a));
    const QPointF side(size * 0.6 * -qSin(a), size * 0.6 * qCos(a));
    fill(p, white);
    p.drawPolygon(QPolygonF({tip, back + side, back - side}));
}

// Chevron pointing in the direction of angle_deg (0 right, 90 down).
void chevron(QPainter& p, qreal angle_deg)
{
    p.save();
    // With the origin at the centre, the rotation turns the mark in place: its tip lands on (42,
    // 32) for 0 degrees and on (22, 32) for 180.
    p.translate(32, 32);
    p.rotate(angle_deg);
    outline(p, white, 8);
    p.drawPolyline(QPolygonF({QPointF(-8, -18), QPointF(10, 0), QPointF(-8, 18)}));
    p.restore();
}

void magnifier(QPainter& p)
{
    outline(p, white, 5);
    p.drawEllipse(QPointF(27, 27), 17, 17);
    outline(p, white, 8);
    p.drawLine(QPointF(40, 40), QPointF(56, 56));
    // Left set for the callers, which draw their sign inside the lens without choosing a pen of
    // their own.
    outline(p, white, 4);
}

void draw_point(QPainter& p)
{
    outline(p, white, 4);
    // Each arm ends ten units from the centre, which keeps the dot of radius 5 separate from the
    // cross.
    p.drawLine(QPointF(32, 8), QPointF(32, 22));
    p.drawLine(QPointF(32, 42), QPointF(32, 56));
    p.drawLine(QPointF(8, 32), QPointF(22, 32));
    p.drawLine(QPointF(42, 32), QPointF(56, 32));
    fill(p, white);
    p.drawEllipse(QPointF(32, 32), 5, 5);
}

void draw_line(QPainter& p)
{
    outline(p, white, 4);
    p.drawLine(QPointF(14, 50), QPointF(50, 14));
    // The end dots come after the line so that they cover its ends.
    fill(p, white);
    p.drawEllipse(QPointF(14, 50), 6, 6);
    p.drawEllipse(QPointF(50, 14), 6, 6);
}

void draw_rectangle(QPainter& p)
{
    outline(p, white, 4);
    p.drawRect(QRectF(10, 16, 44, 32));
}

void draw_circle(QPainter& p)
{
    outline(p, white, 4);
    p.drawEllipse(QPointF(32, 32), 22, 22);
    fill(p, white);
    p.drawEllipse(QPointF(32, 32), 3, 3);
}

void draw_two_points(QPainter& p)
{
    // The whole frame with its hottest and coldest pixel.
    outline(p, white, 3);
    p.drawRect(QRectF(6, 10, 52, 44));
    fill(p, hot);
    p.drawEllipse(QPointF(22, 24), 6, 6);
    fill(p, cold);
    p.drawEllipse(QPointF(42, 40), 6, 6);
}

void draw_toolbar_delete(QPainter& p)
{
    outline(p, white, 4);
    p.drawLine(QPointF(12, 16), QPointF(52, 16));
    p.drawPolyline(QPolygonF({QPointF(24, 16), QPointF(26, 8), QPointF(38, 8), QPointF(40, 16)}));
    p.drawPolygon(QPolygonF({QPointF(16, 16), QPointF(20, 56), QPointF(44, 56), QPointF(48, 16)}));
    p.drawLine(QPointF(28, 26), QPointF(28, 46));
    p.drawLine(QPointF(36, 26), QPointF(36, 46));
}

void draw_three_dimension(QPainter& p)
{
    outline(p, white, 4);
    const QPointF top(32, 8), left(10, 20), right(54, 20), centre(32, 32);
    p.drawPolygon(QPolygonF({top, right, centre, left}));
    // Adds the lower edges of the cube only; the upper ones already belong to the top face.
    p.drawPolyline(QPolygonF({left, QPointF(10, 44), QPointF(32, 56), QPointF(54, 44), right}));
    p.drawLine(centre, QPointF(32, 56));
}

void draw_zoom_in(QPainter& p)
{
    magnifier(p);
    p.drawLine(QPointF(19, 27), QPointF(35, 27));
    p.drawLine(QPointF(27, 19), QPointF(27, 35));
}

void draw_zoom_out(QPainter& p)
{
    magnifier(p);
    p.drawLine(QPointF(19, 27), QPointF(35, 27));
}

void draw_zoom_reset(QPainter& p)
{
    // A 1:1 square inside the lens.
    magnifier(p);
    // The square spans 20 to 34 both ways, so its middle is (27, 27), the centre of the lens.
    p.drawRect(QRectF(20, 20, 14, 14));
}

void draw_palette(QPainter& p)
{
    outline(p, white, 4);
    QPainterPath board;
    board.moveTo(32, 6);
    board.cubicTo(56, 6, 60, 26, 58, 36);
    board.cubicTo(56, 46, 44, 40, 40, 46);
    board.cubicTo(36, 54, 44, 58, 32, 58);
    board.cubicTo(16, 58, 6, 46, 6, 32);
    // The last curve returns to the starting point (32, 6), which closes the board without a
    // separate closing step.
    board.cubicTo(6, 16, 18, 6, 32, 6);
    p.drawPath(board);
    const QColor dabs[] = {hot, QColor(0xF9, 0xBB, 0x00), QColor(0x2E, 0xC4, 0x4A), cold};
    const QPointF at[] = {{20, 22}, {32, 16}, {44, 22}, {18, 38}};
    // The bound, dabs and at must keep the same length; a further dab needs a change in all three.
    for (int i = 0; i < 4; ++i) {
        fill(p, dabs[i]);
        p.drawEllipse(at[i], 5, 5);
    }
}

void draw_temp_bar(QPainter& p)
{
    // Runs upwards from the bottom edge of the bar to its top, so position 0 is the dark end at
    // the bottom.
    QLinearGradient g(0, 56, 0, 8);
    g.setColorAt(0.0, QColor(0x10, 0x10, 0x60));
    g.setColorAt(0.5, hot);
    g.setColorAt(1.0, QColor(0xFF, 0xF4, 0xC0));
    p.setPen(QPen(white, 3));
    p.setBrush(g);
    p.drawRect(QRectF(22, 8, 14, 48));
    outline(p, white, 3);
    // Ticks fall at 14, 26, 38 and 50, evenly about the middle of the bar at 32.
    for (int y = 14; y <= 50; y += 12)
        p.drawLine(QPointF(40, y), QPointF(48, y));
}

void draw_mirror(QPainter& p)
{
    outline(p, white, 3);
    p.drawLine(QPointF(32, 6), QPointF(32, 58));
    fill(p, white);
    p.drawPolygon(QPolygonF({QPointF(26, 14), QPointF(26, 50), QPointF(6, 50)}));
    outline(p, white, 3);
    // The reflection of the solid triangle about x = 32: 26 becomes 38 and 6 becomes 58.
    p.drawPolygon(QPolygonF({QPointF(38, 14), QPointF(38, 50), QPointF(58, 50)}));
}

void draw_flip(QPainter& p)
{
    p.save();
    p.translate(32, 32);
    p.rotate(90);
    // Points pass through the transforms from last to first: the centre moves to the origin, the
    // quarter turn follows, then the centre moves back. The upright axis becomes level and the
    // solid triangle lies above it.
    p.translate(-32, -32);
    draw_mirror(p);
    p.restore();
}

void draw_rotate(QPainter& p)
{
    outline(p, white, 5);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This arc
    // starts at the top and covers three quarters, leaving the upper right open for the arrow
    // head.
    p.drawArc(QRectF(12, 12, 40, 40), 90 * 16, 270 * 16);
    arrow_head(p, QPointF(40, 12), 0, 12);
}

void draw_reset(QPainter& p)
{
    outline(p, white, 5);
    // A negative span runs clockwise: 120 - 300 = -180, so the arc ends at nine o'clock with a gap
    // of 60 degrees at the upper left.
    p.drawArc(QRectF(12, 12, 40, 40), 120 * 16, -300 * 16);
    arrow_head(p, QPointF(16, 16), 130, 12);
}

void draw_setting(QPainter& p)
{
    p.save();
    p.translate(32, 32);
    fill(p, white);
    // Eight turns of 45 degrees place the teeth evenly. They reach inwards to radius 14, where the
    // ring drawn afterwards overlaps their inner ends.
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-5, -26, 10, 12));
        p.rotate(45);
    }
    outline(p, white, 7);
    p.drawEllipse(QPointF(0, 0), 14, 14);
    p.restore();
}

void draw_left_arrow_btn(QPainter& p)
{
    outline(p, white, 5);
    // Starts at the top and runs 200 degrees clockwise, just past the bottom. draw_right_arrow_btn
    // is the same figure reflected about x = 32, so the two should be changed together.
    p.drawArc(QRectF(14, 18, 40, 32), 90 * 16, -200 * 16);
    arrow_head(p, QPointF(10, 18), 180, 14);
}

void draw_right_arrow_btn(QPainter& p)
{
    outline(p, white, 5);
    p.drawArc(QRectF(10, 18, 40, 32), 90 * 16, 200 * 16);
    arrow_head(p, QPointF(54, 18), 0, 14);
}

void draw_arrow_right(QPainter& p) { chevron(p, 0); }
void draw_arrow_left(QPainter& p) { chevron(p, 180); }

} // namespace

const std::vector<icon_t>& toolbar_icon_table()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid. A
    // drawing becomes an image only through its row here.
    static const std::vector<icon_t> table = {
        {"arrow_left.png", 32, draw_arrow_left},
        {"arrow_right.png", 32, draw_arrow_right},
        {"circle.png", 64, draw_circle},
        {"flip.png", 64, draw_flip},
        {"left_arrow_btn.png", 64, draw_left_arrow_btn},
        {"line.png", 64, draw_line},
        {"mirror.png", 64, draw_mirror},
        {"palette.png", 64, draw_palette},
        {"point.png", 64, draw_point},
        {"rectangle.png", 64, draw_rectangle},
        {"reset.png", 64, draw_reset},
        {"right_arrow_btn.png", 64, draw_right_arrow_btn},
        {"rotate.png", 64, draw_rotate},
        {"setting.png", 64, draw_setting},
        {"temp_bar.png", 64, draw_temp_bar},
        {"three_dimension.png", 64, draw_three_dimension},
        {"toolbar_delete.png", 64, draw_toolbar_delete},
        {"two_points.png", 64, draw_two_points},
        {"zoom_in.png", 64, draw_zoom_in},
        {"zoom_out.png", 64, draw_zoom_out},
        {"zoom_reset.png", 64, draw_zoom_reset},
    };
    return table;
}

/*
 * render_icon() turns a table entry into an image: it scales the 64 x 64 grid to the entry's pixel
 * size and calls the entry's drawing function. The drawing functions know nothing of the final
 * size, and they build their picture from back to front. Pen and brush carry over between calls,
 * and some helpers rely on this by leaving a style set for the shape their caller draws next.
 */
#include "icon_painter.h"
#include "icon_strokes.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor white(Qt::white);
const QColor dark(0x33, 0x33, 0x33);
const QColor accent(0x4D, 0x72, 0xE0);
const QColor hot(0xE8, 0x3A, 0x2E);
const QColor warm(0xF9, 0xBB, 0x00);
const QColor green(0x2E, 0xC4, 0x4A);

// Stroke width shrinks with the icon: 8 units are 2 pixels at size 16 and 1.5 pixels at size 12.
void chevron_right(QPainter& p, const QColor& c)
{
    outline(p, c, 8);
    p.drawPolyline(QPolygonF({QPointF(22, 12), QPointF(42, 32), QPointF(22, 52)}));
}

// Letter strokes on the 64 grid, for the gain icons.
void letter_h(QPainter& p)
{
    // The letters set no pen of their own, so gain_frame() has to run before them.
    p.drawLine(QPointF(22, 18), QPointF(22, 46));
    p.drawLine(QPointF(42, 18), QPointF(42, 46));
    p.drawLine(QPointF(22, 32), QPointF(42, 32));
}

void letter_l(QPainter& p)
{
    p.drawPolyline(QPolygonF({QPointF(24, 18), QPointF(24, 46), QPointF(42, 46)}));
}

void gain_frame(QPainter& p)
{
    outline(p, white, 4);
    p.drawRoundedRect(QRectF(8, 8, 48, 48), 8, 8);
    // Nothing more is drawn here; this leaves the wider pen for the letter that follows.
    outline(p, white, 5);
}

// Callers draw the shackle first, so that the body covers the lower ends of its legs.
void padlock_body(QPainter& p)
{
    fill(p, white);
    p.drawRoundedRect(QRectF(14, 28, 36, 28), 5, 5);
    fill(p, dark);
    p.drawEllipse(QPointF(32, 40), 4, 4);
    // The slot is 3 wide and centred on x 32; it starts at the middle of the round hole and runs
    // down to y 49, forming a keyhole.
    p.drawRect(QRectF(30.5, 40, 3, 9));
}

void draw_app_logo(QPainter& p)
{
    // The gradient runs from the lower left corner to the upper right, dark to light.
    QLinearGradient g(0, 64, 64, 0);
    g.setColorAt(0.0, QColor(0x1A, 0x10, 0x60));
    g.setColorAt(0.45, QColor(0xD0, 0x30, 0x40));
    g.setColorAt(0.8, warm);
    g.setColorAt(1.0, QColor(0xFF, 0xF4, 0xC0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
    outline(p, white, 7);
    // One stroke through four points: top bar, diagonal, bottom bar.
    p.drawPolyline(QPolygonF({QPointF(18, 19), QPointF(46, 19), QPointF(18, 45), QPointF(46, 45)}));
}

void draw_arrow_down(QPainter& p)
{
    outline(p, white, 7);
    p.drawPolyline(QPolygonF({QPointF(12, 22), QPointF(32, 42), QPointF(52, 22)}));
}

void draw_arrow_right_white_small(QPainter& p) { chevron_right(p, white); }

void draw_arrow_up(QPainter& p)
{
    outline(p, white, 7);
    // The points of the downward arrow mirrored about y 32, so the two make a matching pair;
    // change them together.
    p.drawPolyline(QPolygonF({QPointF(12, 42), QPointF(32, 22), QPointF(52, 42)}));
}

void draw_capture(QPainter& p)
{
    outline(p, white, 4);
    QPainterPath body;
    body.moveTo(8, 20);
    body.lineTo(20, 20);
    body.lineTo(25, 12);
    body.lineTo(39, 12);
    body.lineTo(44, 20);
    body.lineTo(56, 20);
    body.lineTo(56, 52);
    body.lineTo(8, 52);
    // Closing the path draws the left side, from (8,52) back to (8,20).
    body.closeSubpath();
    p.drawPath(body);
    p.drawEllipse(QPointF(32, 35), 10, 10);
    fill(p, white);
    p.drawEllipse(QPointF(49, 27), 2.5, 2.5);
}

void draw_close(QPainter& p)
{
    outline(p, white, 7);
    p.drawLine(QPointF(12, 12), QPointF(52, 52));
    p.drawLine(QPointF(52, 12), QPointF(12, 52));
}

void draw_connect(QPainter& p)
{
    // Two linked rings.
    outline(p, green, 6);
    // A corner radius of half the height turns the ends into half circles. The rings overlap
    // between x 28 and 36, which makes them look linked.
    p.drawRoundedRect(QRectF(6, 22, 30, 20), 10, 10);
    p.drawRoundedRect(QRectF(28, 22, 30, 20), 10, 10);
}

void draw_delete(QPainter& p)
{
    // A waste bin: lid with handle, body with three grooves.
    outline(p, white, 4);
    p.drawLine(QPointF(12, 16), QPointF(52, 16));
    p.drawPolyline(QPolygonF({QPointF(25, 16), QPointF(25, 9), QPointF(39, 9), QPointF(39, 16)}));
    // The bin narrows from 30 units at the top to 24 at the bottom.
    p.drawPolygon(QPolygonF({QPointF(17, 22), QPointF(47, 22), QPointF(44, 56), QPointF(20, 56)}));
    for (qreal x : {26.0, 32.0, 38.0})
        p.drawLine(QPointF(x, 29), QPointF(x, 49));
}

void draw_device_info(QPainter& p)
{
    // A thermal camera module seen from the front: body, lens rings, USB cable.
    fill(p, QColor(0x6D, 0x6D, 0x6D));
    p.drawRoundedRect(QRectF(10, 14, 44, 36), 6, 6);
    // The discs go from large to small, since each covers the middle of the one before; the white
    // rim comes after them so that it stays whole.
    fill(p, dark);
    p.drawEllipse(QPointF(32, 32), 14, 14);
    fill(p, hot);
    p.drawEllipse(QPointF(32, 32), 9, 9);
    fill(p, warm);
    p.drawEllipse(QPointF(29, 29), 3, 3);
    outline(p, white, 2);
    p.drawEllipse(QPointF(32, 32), 14, 14);
    outline(p, QColor(0xA0, 0xA0, 0xA0), 4);
    p.drawLine(QPointF(32, 50), QPointF(32, 60));
    fill(p, green);
    p.drawEllipse(QPointF(48, 20), 2.5, 2.5);
}

void draw_edit(QPainter& p)
{
    // Saving and restoring keeps the shift and the turn from reaching anything drawn later with
    // this painter.
    p.save();
    p.translate(32, 32);
    // The pencil is laid out upright around the origin. Angles turn clockwise here, because y
    // grows downwards, so the tip at (0,25) lands near (14,50), at the lower left.
    p.rotate(45);
    fill(p, white);
    p.drawRect(QRectF(-6, -24, 12, 34));
    // The tip begins 3 units below the shaft, and the gap marks the sharpened end.
    p.drawPolygon(QPolygonF({QPointF(-6, 13), QPointF(6, 13), QPointF(0, 25)}));
    fill(p, QColor(0xFF, 0xFF, 0xFF, 0x70));
    p.drawRect(QRectF(-6, -30, 12, 4));
    p.restore();
}

void draw_ffc(QPainter& p)
{
    // Shutter: a ring with six aperture blades.
    outline(p, white, 4);
    p.drawEllipse(QPointF(32, 32), 24, 24);
    for (int i = 0; i < 6; ++i) {
        const qreal a = qDegreesToRadians(60.0 * i);
        const qreal b = qDegreesToRadians(60.0 * i + 95.0);
        // Each blade runs from radius 10 to the ring at radius 24, ending 95 degrees further
        // round. For i = 0 it goes from (42,32) to about (30,56).
        p.drawLine(QPointF(32 + 10 * qCos(a), 32 + 10 * qSin(a)), QPointF(32 + 24 * qCos(b), 32 + 24 * qSin(b)));
    }
}

void draw_folder(QPainter& p)
{
    fill(p, warm);
    p.drawPolygon(QPolygonF(
        {QPointF(6, 14), QPointF(24, 14), QPointF(30, 20), QPointF(58, 20), QPointF(58, 52), QPointF(6, 52)}));
    // The lighter front covers everything from y 26 down, leaving the darker back visible as a
    // strip with the tab.
    fill(p, QColor(0xFF, 0xD8, 0x60));
    p.drawRect(QRectF(6, 26, 52, 26));
}

void draw_green_point(QPainter& p)
{
    fill(p, green);
    // At this icon's size of 10 pixels, the diameter of 56 units comes to 8.75 pixels, which
    // leaves a thin margin for smooth edges.
    p.drawEllipse(QPointF(32, 32), 28, 28);
}

void draw_high_gain(QPainter& p)
{
    gain_frame(p);
    letter_h(p);
}

void draw_lock(QPainter& p)
{
    outline(p, white, 6);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
    // the upper half. Its ends lie at y 22, where the legs take over.
    p.drawArc(QRectF(20, 8, 24, 28), 0, 180 * 16);
    p.drawLine(QPointF(20, 22), QPointF(20, 30));
    p.drawLine(QPointF(44, 22), QPointF(44, 30));
    padlock_body(p);
}

void draw_low_gain(QPainter& p)
{
    gain_frame(p);
    letter_l(p);
}

void draw_menu_arrow_right_black(QPainter& p) { chevron_right(p, Qt::black); }

void draw_menu_arrow_right_white(QPainter& p) { chevron_right(p, white); }

void draw_menu_checked(QPainter& p)
{
    outline(p, QColor(0x2B, 0x79, 0xD7), 9);
    p.drawPolyline(QPolygonF({QPointF(10, 34), QPointF(26, 50), QPointF(54, 16)}));
}

void draw_open_pic(QPainter& p)
{
    outline(p, white, 3);
    p.drawRoundedRect(QRectF(6, 12, 52, 40), 4, 4);
    fill(p, warm);
    p.drawEllipse(QPointF(44, 24), 5, 5);
    fill(p, white);
    p.drawPolygon(QPolygonF({QPointF(10, 48), QPointF(24, 28), QPointF(34, 40), QPointF(40, 33), QPointF(54, 48)}));
}

void draw_record(QPainter& p)
{
    outline(p, white, 4);
    p.drawEllipse(QPointF(32, 32), 24, 24);
    fill(p, hot);
    p.drawEllipse(QPointF(32, 32), 13, 13);
}

void draw_recording(QPainter& p)
{
    // Stop square inside a red ring: the curve is being recorded.
    outline(p, hot, 5);
    p.drawEllipse(QPointF(32, 32), 24, 24);
    fill(p, hot);
    p.drawRect(QRectF(22, 22, 20, 20));
}

void draw_small_white_triangle(QPainter& p)
{
    fill(p, white);
    // The points lie on the grid's corners, so the triangle fills the lower right half right up to
    // the image edge.
    p.drawPolygon(QPolygonF({QPointF(64, 0), QPointF(64, 64), QPointF(0, 64)}));
}

void draw_unlock(QPainter& p)
{
    outline(p, white, 6);
    // The arc sits 4 units higher than in the closed lock. The left leg stops at y 22, short of
    // the body's top at 28, while the right one still reaches into it; that opens the lock.
    p.drawArc(QRectF(20, 4, 24, 28), 0, 180 * 16);
    p.drawLine(QPointF(20, 18), QPointF(20, 22));
    p.drawLine(QPointF(44, 18), QPointF(44, 30));
    padlock_body(p);
}

// The round face of the player's buttons (as the play button's).
void player_disc(QPainter& p)
{
    outline(p, white, 4);
    p.drawEllipse(QPointF(32, 32), 24, 24);
    // This fill stays set for the symbol that the caller draws on the disc.
    fill(p, white);
}

void draw_video_backward_bg(QPainter& p)
{
    player_disc(p);
    // The tip of the right triangle touches the base of the left one at x 32. The forward icon is
    // the mirror image about that line.
    p.drawPolygon(QPolygonF({QPointF(32, 22), QPointF(32, 42), QPointF(18, 32)}));
    p.drawPolygon(QPolygonF({QPointF(46, 22), QPointF(46, 42), QPointF(32, 32)}));
}

void draw_video_forward_bg(QPainter& p)
{
    player_disc(p);
    p.drawPolygon(QPolygonF({QPointF(18, 22), QPointF(18, 42), QPointF(32, 32)}));
    p.drawPolygon(QPolygonF({QPointF(32, 22), QPointF(32, 42), QPointF(46, 32)}));
}

void draw_video_pause_btn(QPainter& p)
{
    player_disc(p);
    // The bars cover 23 to 29 and 35 to 41, evenly placed about the centre at 32.
    p.drawRoundedRect(QRectF(23, 21, 6, 22), 2, 2);
    p.drawRoundedRect(QRectF(35, 21, 6, 22), 2, 2);
}

void draw_video_save(QPainter& p)
{
    // The half-transparent black disc goes first and reaches beyond the ring, so the white symbol
    // stands out on a bright background as well.
    fill(p, QColor(0, 0, 0, 0x90));
    p.drawEllipse(QPointF(32, 32), 30, 30);
    outline(p, white, 4);
    p.drawEllipse(QPointF(32, 32), 26, 26);
    fill(p, white);
    p.drawPolygon(QPolygonF({QPointF(25, 19), QPointF(47, 32), QPointF(25, 45)}));
}

void draw_video_play_btn(QPainter& p)
{
    outline(p, white, 4);
    p.drawEllipse(QPointF(32, 32), 24, 24);
    fill(p, white);
    // The corners average to an x of about 32.7, so the triangle looks centred although its box,
    // 26 to 46, lies to the right.
    p.drawPolygon(QPolygonF({QPointF(26, 20), QPointF(46, 32), QPointF(26, 44)}));
}

} // namespace

const std::vector<icon_t>& icon_table()
{
    // Built once, on the first call, and valid until the program ends. One drawing function may
    // serve several entries, as draw_app_logo does for the .ico and the .png name.
    static const std::vector<icon_t> table = {
        {"app.ico", 64, draw_app_logo},
        {"arrow_down.png", 64, draw_arrow_down},
        {"arrow_right_white_small.png", 16, draw_arrow_right_white_small},
        {"arrow_up.png", 64, draw_arrow_up},
        {"capture.png", 64, draw_capture},
        {"close.png", 32, draw_close},
        {"connect.png", 16, draw_connect},
        {"delete.png", 64, draw_delete},
        {"device_info.png", 128, draw_device_info},
        {"edit.png", 64, draw_edit},
        {"ffc.png", 64, draw_ffc},
        {"folder.png", 64, draw_folder},
        {"green_point.png", 10, draw_green_point},
        {"high_gain.png", 64, draw_high_gain},
        {"lock.png", 64, draw_lock},
        {"logo.png", 64, draw_app_logo},
        {"low_gain.png", 64, draw_low_gain},
        {"menu_arrow_right_black.png", 12, draw_menu_arrow_right_black},
        {"menu_arrow_right_white.png", 12, draw_menu_arrow_right_white},
        {"menu_checked.png", 16, draw_menu_checked},
        {"open_pic.png", 64, draw_open_pic},
        {"record.png", 64, draw_record},
        {"recording.png", 64, draw_recording},
        {"small_white_triangle.png", 8, draw_small_white_triangle},
        {"unlock.png", 64, draw_unlock},
        {"video_backward_bg.png", 64, draw_video_backward_bg},
        {"video_forward_bg.png", 64, draw_video_forward_bg},
        {"video_pause_btn.png", 64, draw_video_pause_btn},
        {"video_play_btn.png", 64, draw_video_play_btn},
        {"video_save.png", 48, draw_video_save},
    };
    return table;
}

QImage render_icon(const icon_t& icon)
{
    QImage image(icon.size, icon.size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before anything is blended onto it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale must be set before drawing. It applies to pen widths too: at size 16 the factor is
    // 0.25, and a stroke of 4 units becomes 1 pixel.
    p.scale(icon.size / 64.0, icon.size / 64.0);
    // Every icon gets a new painter, so settings left behind by one drawing cannot affect the
    // next.
    icon.draw(p);
    // The painter has to release the image before it is returned.
    p.end();
    return image;
}

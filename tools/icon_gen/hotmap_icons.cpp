/*
 * Eight corner points describe a cube, and face() joins four of them into the polygon of one side.
 * The view icons share one path: shade() fills the chosen side, then cube_edges() draws the wire
 * frame over it. The table at the end links each drawing function to its file name and size.
 */
#include "hotmap_icons.h"

#include <QPainter>
#include <QPolygonF>

namespace {

// A cube in the 64 grid: front face lower left, back face offset up right.
const QPointF front[4] = {{12, 24}, {40, 24}, {40, 52}, {12, 52}};
// Each back corner is the front corner of the same index moved by (12, -12). face() and
// cube_edges() pair corners by index, so both arrays must keep this order.
const QPointF back[4] = {{24, 12}, {52, 12}, {52, 40}, {24, 40}};

enum face_e { FACE_FRONT, FACE_BACK, FACE_TOP, FACE_BOTTOM, FACE_LEFT, FACE_RIGHT };

QPolygonF face(face_e f)
{
    // The corners go round the side in order, for instance (40,24), (40,52), (52,40), (52,12) for
    // the right one; swapping two neighbours would make the outline cross itself.
    switch (f) {
    case FACE_FRONT: return QPolygonF({front[0], front[1], front[2], front[3]});
    case FACE_BACK: return QPolygonF({back[0], back[1], back[2], back[3]});
    case FACE_TOP: return QPolygonF({front[0], front[1], back[1], back[0]});
    case FACE_BOTTOM: return QPolygonF({front[3], front[2], back[2], back[3]});
    case FACE_LEFT: return QPolygonF({front[0], front[3], back[3], back[0]});
    case FACE_RIGHT: return QPolygonF({front[1], front[2], back[2], back[1]});
    }
    // Reached only by a value outside the enum; an empty polygon draws nothing.
    return QPolygonF();
}

void shade(QPainter& p, face_e f, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(face(f));
}

void cube_edges(QPainter& p)
{
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(face(FACE_FRONT));
    p.drawPolygon(face(FACE_BACK));
    // These four lines join the two squares and complete the twelve edges.
    for (int i = 0; i < 4; ++i)
        p.drawLine(front[i], back[i]);
}

// The cube with the face the view looks at filled.
void view_of(QPainter& p, face_e f)
{
    // The fill comes first so that the edges stay crisp on top of it, including those behind the
    // side.
    shade(p, f, QColor(0x4D, 0x9C, 0xE0, 0xE0));
    cube_edges(p);
}

void draw_3d(QPainter& p)
{
    // These three sides meet at corner (40,24); the lighter top and darker right side give the
    // cube its depth.
    shade(p, FACE_FRONT, QColor(0x4D, 0x9C, 0xE0, 0xE0));
    shade(p, FACE_TOP, QColor(0x8F, 0xC4, 0xF0, 0xE0));
    shade(p, FACE_RIGHT, QColor(0x2B, 0x6C, 0xB0, 0xE0));
    cube_edges(p);
}

void draw_main(QPainter& p) { view_of(p, FACE_FRONT); }
void draw_top(QPainter& p) { view_of(p, FACE_TOP); }
void draw_left(QPainter& p) { view_of(p, FACE_LEFT); }
void draw_right(QPainter& p) { view_of(p, FACE_RIGHT); }
void draw_bottom(QPainter& p) { view_of(p, FACE_BOTTOM); }
void draw_rear(QPainter& p) { view_of(p, FACE_BACK); }

void draw_drag(QPainter& p)
{
    // Four arrows out of the centre.
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shafts end at 10 and 54, inside the arrowheads drawn next, which hide their round ends.
    p.drawLine(QPointF(32, 10), QPointF(32, 54));
    p.drawLine(QPointF(10, 32), QPointF(54, 32));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(32, 4), QPointF(24, 14), QPointF(40, 14)}));
    p.drawPolygon(QPolygonF({QPointF(32, 60), QPointF(24, 50), QPointF(40, 50)}));
    p.drawPolygon(QPolygonF({QPointF(4, 32), QPointF(14, 24), QPointF(14, 40)}));
    p.drawPolygon(QPolygonF({QPointF(60, 32), QPointF(50, 24), QPointF(50, 40)}));
    p.drawEllipse(QPointF(32, 32), 5, 5);
}

} // namespace

const std::vector<icon_t>& hotmap_icon_table()
{
    static const std::vector<icon_t> table = {
        {"btn_3d.png", 64, draw_3d},
        {"btn_bottom.png", 64, draw_bottom},
        {"btn_drag.png", 64, draw_drag},
        {"btn_left.png", 64, draw_left},
        {"btn_main.png", 64, draw_main},
        {"btn_rear.png", 64, draw_rear},
        {"btn_right.png", 64, draw_right},
        {"btn_top.png", 64, draw_top},
    };
    return table;
}

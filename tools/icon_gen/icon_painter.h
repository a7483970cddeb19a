#pragma once

#include <QImage>
#include <QString>
#include <vector>

// One icon of the interface: its file name below the image folder, its size
// in pixels and the function that draws it on a 64 x 64 grid.
struct icon_t {
    const char* file;
    int size;
    void (*draw)(class QPainter& p);
};

// Every icon the interface documents use, in file-name order.
const std::vector<icon_t>& icon_table();

// Draws one icon onto a transparent image of its size.
QImage render_icon(const icon_t& icon);

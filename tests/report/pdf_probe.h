#pragma once

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

// Reads a PDF back with poppler's command-line tools.
struct pdf_word_t {
    int page;      // from 1
    QRectF box;    // in points, origin at the page's top left
    QString text;
};

namespace pdf_probe {

// The text of every page, in reading order with the layout kept.
QString text(const QString& pdf);
// Every word with its page and box.
QVector<pdf_word_t> words(const QString& pdf);
int page_count(const QString& pdf);
// One page rendered at the given resolution; null when it failed.
QImage render_page(const QString& pdf, int page, int dpi);
// The lines of pdffonts' table, below its heading.
QStringList fonts(const QString& pdf);
// The position of the report's painter origin on a rendered 300 dpi page:
// the page margins of the PDF writer, in pixels.
QPoint viewport_offset_300dpi();

} // namespace pdf_probe

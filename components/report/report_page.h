#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariantMap>

class QPainter;

// The fonts of the report page, all of one family, not italic.
QFont report_font(int weight, int pixel_size);
QFont report_table_font();

// A number in fixed notation with 2 decimals.
QString fixed2(const QVariant& value);

// The picture behind a URL of the interface: "qrc:" resource URLs when
// resources are allowed, "file:" URLs and plain paths.
QImage load_url_image(const QString& url, bool allow_resources);

// The conditions key of a shape label: "point", "line", "rect" or "arc",
// followed by the label's last character.
QString conditions_key(const QString& label);

// Draws the title block, the conditions and the pictures on a viewport of
// the painter's size; answers the y of the measurement section.
int draw_report_head(QPainter& painter, const QVariantMap& params, const QImage& image);

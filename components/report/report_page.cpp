/*
 * Paints the upper part of a report page at fixed pixel positions and supplies the fonts, number
 * format, picture loading and condition keys used with it. draw_report_head works from top to
 * bottom with one painter, so each pen or font it sets stays in force for what is drawn after it.
 * Texts and picture paths come from the params map, while the main picture is passed in as an
 * image. The returned y depends on the height of that picture, so anything drawn further down has
 * to start from it.
 */
#include "report_page.h"

#include "header_constants.h"
#include "ui_path.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPainter>
#include <QPen>

namespace {

const QString font_family = QStringLiteral("宋体");

QString tr_report(const char* text) { return QCoreApplication::translate("Report", text); }

void draw_left(QPainter& painter, const QRect& rect, const QString& text)
{
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// A missing entry counts as 0.0, so a report without "global0" prints 0.00 for all four
// conditions.
double list_value(const QVariantList& list, int i) { return i < list.size() ? list.at(i).toDouble() : 0.0; }

} // namespace

QFont report_font(int weight, int pixel_size)
{
    QFont font(font_family);
    font.setWeight(weight);
    font.setPixelSize(pixel_size);
    font.setItalic(false);
    return font;
}

QFont report_table_font()
{
    // The size here is in points and so follows the resolution of the paint device, unlike
    // report_font, which fixes it in pixels.
    QFont font(font_family, 10, 50);
    font.setItalic(false);
    return font;
}

QString fixed2(const QVariant& value) { return QString::number(value.toDouble(), 'f', 2); }

QImage load_url_image(const QString& url, bool allow_resources)
{
    if (url.isEmpty())
        return QImage();
    // Dropping "qrc" but keeping the colon gives the form QImage reads: "qrc:/a/b.png" becomes
    // ":/a/b.png".
    if (url.startsWith(QLatin1String("qrc:")))
        return allow_resources ? QImage(url.mid(3)) : QImage();
    return QImage(local_path_from_ui(url));
}

QString conditions_key(const QString& label)
{
    if (label.isEmpty())
        return QString();
    QString kind = QStringLiteral("arc");
    // A first character outside Latin-1 converts to 0 and so ends as "arc", like any other
    // unlisted letter; "P2" becomes "point2".
    switch (label.at(0).toLatin1()) {
    case 'P': kind = QStringLiteral("point"); break;
    case 'L': kind = QStringLiteral("line"); break;
    case 'R': kind = QStringLiteral("rect"); break;
    default: break;
    }
    return kind + label.right(1);
}

int draw_report_head(QPainter& painter, const QVariantMap& params, const QImage& image)
{
    const int w = painter.viewport().width();
    const int half = w / 2;
    const QFont title_font = report_font(60, 80);
    const QFont heading_font = report_font(61, 61);
    const QFont body_font = report_font(50, 61);

    QString name = params.value("name").toString();
    if (name.isEmpty())
        name = app_name;
    painter.setFont(title_font);
    painter.drawText(QRect(0, 10, w, 100), Qt::AlignCenter, name);

    painter.setFont(body_font);
    draw_left(painter, QRect(100, 80, half, 70), tr_report("Author:") + params.value("author").toString());
    const QImage logo = load_url_image(params.value("logoPath").toString(), true);
    // The null test also keeps the division by the width from meeting zero. The logo is always 300
    // wide and keeps its proportions, so 600 x 200 is drawn 100 high.
    if (!logo.isNull() && logo.width() > 1)
        painter.drawImage(QRect(1800, 50, 300, int(300.0 * logo.height() / logo.width())), logo);
    draw_left(painter, QRect(100, 150, half, 70), tr_report("Location:") + params.value("addr").toString());
    // The date is the moment of drawing, not a value from params.
    draw_left(painter, QRect(100, 220, half, 70),
              tr_report("Date:") + QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss"));

    // This pen serves both the ruled lines and the texts below, and it is still set when the
    // function returns.
    painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    draw_left(painter, QRect(0, 310, half, 70), tr_report("Detecting condition"));
    painter.drawLine(0, 380, w, 380);
    const QVariantList global = params.value("global0").toList();
    draw_left(painter, QRect(100, 440, half, 70), tr_report("Distance:") + fixed2(list_value(global, 0)) + "m");
    draw_left(painter, QRect(half + 100, 440, half - 100, 70), tr_report("Emissivity:") + fixed2(list_value(global, 1)));
    draw_left(painter, QRect(100, 530, half, 70), tr_report("Ambient humidity:") + fixed2(list_value(global, 2)));
    draw_left(painter, QRect(half + 100, 530, half - 100, 70),
              tr_report("Environment temperature:") + fixed2(list_value(global, 3)) + QStringLiteral("℃"));

    painter.setFont(heading_font);
    draw_left(painter, QRect(0, 640, w, 80), tr_report("Infrared data"));
    painter.drawLine(0, 720, w, 720);
    draw_left(painter, QRect(100, 730, w, 80), tr_report("1.Image"));

    int section = 810;
    if (!image.isNull() && image.width() >= 2) {
        // The height follows from a width of 1100: a 640 x 512 image gives h = 880, and the next
        // section starts at 880 + 990 = 1870.
        const int h = int(1100.0 * image.height() / image.width());
        painter.drawImage(QRect(150, 810, 1100, h), image);
        // Resource URLs are refused here, so a "qrc:" path draws no second picture. An accepted
        // one is stretched to the size of the first.
        const QImage second = load_url_image(params.value("image2Path").toString(), false);
        if (!second.isNull())
            painter.drawImage(QRect(1150, 810, 1100, h), second);
        section = h + 990;
    }
    draw_left(painter, QRect(100, section, w, 80), tr_report("2.Temperature measurement"));
    return section;
}

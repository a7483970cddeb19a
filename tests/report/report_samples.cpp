/*
 * Builds fixed input for report tests: a picture whose four quarters can be told apart by colour,
 * and a parameter map with measurements, texts and image paths. The values differ from entry to
 * entry, so a mixed-up field shows in the output.
 */
#include "report_samples.h"

#include <QPainter>

namespace report_samples {

// In the order top left, top right, bottom left, bottom right.
const QColor quadrant_colors[4] = {QColor(220, 30, 30), QColor(30, 200, 40), QColor(30, 40, 220),
                                   QColor(240, 220, 20)};

QImage quadrant_image()
{
    // A new QImage has undefined pixels; the four 128x96 fills cover all of it.
    QImage image(256, 192, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 128, 96, quadrant_colors[0]);
    p.fillRect(128, 0, 128, 96, quadrant_colors[1]);
    p.fillRect(0, 96, 128, 96, quadrant_colors[2]);
    p.fillRect(128, 96, 128, 96, quadrant_colors[3]);
    return image;
}

QVariantList result(double low, double high, double average)
{
    // The last four values are the same in each result.
    return {low, high, average, 1, 2, 3, 4};
}

QVariantMap sample_params()
{
    QVariantMap params;
    params["name"] = "Boiler room";
    params["author"] = "Alice";
    params["addr"] = "Hall 3";
    // The first four numbers differ from those of the other lists; the last four are the same
    // everywhere.
    params["global0"] = QVariantList{1.25, 0.95, 0.45, 26.5, 25.0, 0, 100, 0};
    params["point1"] = QVariantList{2.5, 0.9, 0.4, 21.0, 25.0, 0, 100, 0};
    params["rect0"] = QVariantList{3.75, 0.85, 0.35, 22.0, 25.0, 0, 100, 0};
    params["arc0"] = QVariantList{4.5, 0.8, 0.3, 23.0, 25.0, 0, 100, 0};
    params["circle0"] = QVariantList{9.0, 0.1, 0.1, 99.0, 25.0, 0, 100, 0};
    params["line0"] = QVariantList{5.0, 0.7, 0.2, 24.0, 25.0, 0, 100, 0};
    params["P1comments"] = "valve";
    QVariantMap results;
    results["R0"] = result(10.5, 40.25, 20.0);
    results["P1"] = result(31.0, 31.0, 31.0);
    results["C0"] = result(-5.5, 80.75, 30.125);
    // An empty list, although line0 is set above; R1 below is the reverse, a result without a
    // rect1 entry.
    results["L0"] = QVariantList();
    results["R1"] = result(1, 2, 3);
    // The map is stored as a copy, so it has to be complete by now.
    params["tempResult"] = results;
    params["logoPath"] = "";
    params["image2Path"] = "qrc:/image/open_pic.png";
    return params;
}

} // namespace report_samples

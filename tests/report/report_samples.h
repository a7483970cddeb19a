#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariantMap>

// Inputs of the report tests.
namespace report_samples {

// The colours of the quadrants of quadrant_image, left to right, top to bottom.
extern const QColor quadrant_colors[4];
// A 256 x 192 picture of four solid quadrants.
QImage quadrant_image();
// A report map with the conditions of every shape kind and three chosen
// shapes ("R0", "P1", "C0"); "L0" unchosen, "R1" chosen without conditions.
QVariantMap sample_params();
// The list of a shape's result: lowest, highest, average and positions.
QVariantList result(double low, double high, double average);

} // namespace report_samples

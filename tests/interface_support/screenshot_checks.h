#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <gtest/gtest.h>

// The pixel of a screenshot at `at` is within `tolerance` of `expected` in
// every channel.
::testing::AssertionResult near_colour(const QImage& shot, QPointF at, QColor expected, int tolerance = 12);

// Number of different colours inside the area.
int distinct_colours(const QImage& image, const QRect& area);

// The whole application with the simulated camera: a point drawn on the
// scene's 80 °C disc, its curve shown in the strip, recorded for a few
// seconds and saved; the workbook, read back with openpyxl, holds the samples
// the chart showed, and its chart has the three temperature series.
#include "app_window.h"
#include "recording_core.h"
#include "screenshot_checks.h"
#include "temperature_test_support.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QVariant qml_property(QObject* object, const char* name) { return RecordingCore::plain(object->property(name)); }

// The value of the [time, value] pair at `time`, or NaN.
double series_value(const QVariantList& series, qint64 time)
{
    for (const QVariant& pair : series) {
        const QVariantList p = pair.toList();
        if (p.size() == 2 && p[0].toLongLong() == time)
            return p[1].toDouble();
    }
    return std::nan("");
}

double call_number(QObject* object, const char* function, double argument)
{
    QVariant result;
    QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
    return result.toDouble();
}

// The screenshot has a pixel of the curve (blue, drawn over the red of the
// same values) within `reach` pixels above or below `at`: the curve is a
// one-pixel antialiased line over grey.
bool curve_near(const QImage& shot, QPointF at, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy) {
        const QColor c = shot.pixelColor((at + QPointF(0, dy)).toPoint());
        if (c.blue() - c.green() > 60)
            return true;
    }
    return false;
}

} // namespace

TEST_F(LiveWindowTest, PointCurveRecordedIntoAWorkbook)
{
    AppWindow& app = *this->app;
    QQuickWindow* window = app.window;
    ASSERT_TRUE(app.show_live_image());

    // A point on the disc, drawn with the mouse; its curve becomes the
    // strip's only one.
    ASSERT_TRUE(app.item("painter_items"));
    app.set_tool("point");
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, app.at_sensor(64.5, 96.5));
    app.set_tool("none");
    QQuickItem* strip = app.item("bottom_menu");
    ASSERT_TRUE(strip);
    ASSERT_TRUE(wait_for(
        [&] { return qml_property(strip, "chartLabel").toStringList() == QStringList{"Point0"}; }, 20000));
    EXPECT_EQ(qml_property(strip, "shown_label").toString(), "Point0");

    QQuickItem* expand = app.item("btn_curve_expand");
    QQuickItem* record = app.item("btn_curve_record");
    ASSERT_TRUE(expand && record);
    app.click(expand);
    ASSERT_EQ(strip->height(), 270);
    ASSERT_TRUE(record->isEnabled());
    app.click(record);
    ASSERT_TRUE(record->property("checked").toBool());

    // A few seconds of samples, one per measurement time stamp.
    ASSERT_TRUE(wait_for([&] { return qml_property(strip, "recordTime").toInt() >= 5; }, 30000));
    QQuickItem* chart = app.item("curve_chart");
    QQuickItem* canvas = app.item("chart_canvas");
    ASSERT_TRUE(chart && canvas);
    // No tooltip over the strip; the canvas paints the latest sample.
    QTest::mouseMove(window, QPoint(10, window->height() / 2));
    QTest::qWait(300);
    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(ZQ_CURVE_SCREENSHOT_PNG)));

    // The point's lowest and highest are the same pixel: the blue line,
    // drawn last, joins the two newest samples.
    const QVariantList shown_low = qml_property(chart, "series_l").toList();
    ASSERT_GE(shown_low.size(), 2);
    const QVariantList newest = shown_low.last().toList(), before = shown_low[shown_low.size() - 2].toList();
    const double mid_time = (newest[0].toDouble() + before[0].toDouble()) / 2;
    const double mid_value = (newest[1].toDouble() + before[1].toDouble()) / 2;
    const QPointF on_curve = canvas->mapToScene(
        QPointF(call_number(canvas, "time_x", mid_time), call_number(canvas, "value_y", mid_value)));
    EXPECT_TRUE(curve_near(shot, on_curve, 3)) << on_curve.x() << ", " << on_curve.y();
    const QRectF plot = canvas->mapRectToScene(QRectF(40, 20, canvas->width() - 70, canvas->height() - 50));
    EXPECT_GT(distinct_colours(shot, plot.toRect()), 3);

    // Stop: the unit, then the curve, written into "./record".
    app.click(record);
    EXPECT_FALSE(record->property("checked").toBool());
    const QVariantList curves = app.requests_of(UiInteration::UI_TEMP_SIG_CURVE);
    ASSERT_EQ(curves.size(), 1);
    EXPECT_EQ(app.requests_of(UiInteration::UI_TEMP_SIG_SET_UNIT), QVariantList{QString::fromUtf8("℃")});
    const QVariantMap sent = curves.first().toMap();
    ASSERT_EQ(sent.keys(), QStringList{"Point0"});
    const QVariantList values = sent["Point0"].toList();
    ASSERT_GE(values.size(), 20);
    ASSERT_EQ(values.size() % 4, 0);
    EXPECT_TRUE(qml_property(strip, "recordData").toMap().isEmpty());

    const QStringList books = QDir("record").entryList({"Point0_*.xlsx"}, QDir::Files);
    ASSERT_EQ(books.size(), 1) << QDir("record").entryList().join(' ').toStdString();
    const QJsonObject book = read_workbook("record/" + books.first());
    const QJsonObject cells = book["cells"].toObject();
    const QVariantList shown_high = qml_property(chart, "series_h").toList();
    const QVariantList shown_low_now = qml_property(chart, "series_l").toList();
    const int samples = values.size() / 4;
    for (int i = 0; i < samples; ++i) {
        const QString row = QString::number(i + 2);
        const qint64 t = values[4 * i + 3].toLongLong();
        const double low = values[4 * i].toDouble(), high = values[4 * i + 1].toDouble();
        // The chart showed this sample.
        EXPECT_DOUBLE_EQ(series_value(shown_low_now, t), low) << "sample " << i;
        EXPECT_DOUBLE_EQ(series_value(shown_high, t), high) << "sample " << i;
        // The disc, through the default environment's correction.
        EXPECT_NEAR(high, 80.0, 5.0) << "sample " << i;
        EXPECT_EQ(cells["A" + row].toString(), QDateTime::fromSecsSinceEpoch(t).toString("hh:mm:ss"));
        EXPECT_NEAR(cells["B" + row].toDouble(), low, 1e-4) << "row " << row.toStdString();
        EXPECT_NEAR(cells["C" + row].toDouble(), high, 1e-4) << "row " << row.toStdString();
        EXPECT_NEAR(cells["D" + row].toDouble(), values[4 * i + 2].toDouble(), 1e-4) << "row " << row.toStdString();
    }
    EXPECT_FALSE(cells.contains("B" + QString::number(samples + 2)));
    EXPECT_EQ(cells["H3"].toString(), QString::fromUtf8("Unit:℃"));
    const QJsonArray charts = book["charts"].toArray();
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(charts[0]["type"].toString(), "LineChart");
    EXPECT_EQ(charts[0]["series"].toArray().size(), 3);
}

// The whole application with the simulated camera: the user draws a point on
// the scene's 80 °C disc and a rectangle on its 0 °C rectangle with the mouse
// and reads their temperatures on the image; a right click opens the point's
// settings. No QML warning.
#include "app_window.h"
#include "camera_test_support.h"
#include "screenshot_checks.h"
#include "temperature_test_support.h"
#include "thermcorr.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The reading of a scene temperature: whole steps of 1/16 K.
double sensor_reading(double celsius, int drift_steps)
{
    return (std::lround((celsius + 273.15) * 16.0) + drift_steps) * 0.0625 - 273.15;
}

// The core's correction of a reading for a shape's environment.
double corrected(double reading, const EnvParams& env)
{
    static const std::vector<uint16_t> table = built_table("tau_high_gain.bin");
    float out = 0.0f;
    EXPECT_EQ(enhance_distance_temp_correct(&env, table.data(), THERMCORR_MODE_TRILINEAR, float(reading), &out),
              THERMCORR_OK);
    return out;
}

// A shown value "82.4℃" lies within the sensor's step of the scene's
// temperature, corrected as the core does, allowing for the camera's drift
// since its last calibration and the one decimal shown.
::testing::AssertionResult shows_scene_temperature(const QString& text, double scene, int drift_steps,
                                                   const EnvParams& env)
{
    if (!text.endsWith(QStringLiteral("℃")))
        return ::testing::AssertionFailure() << "no unit in " << text.toStdString();
    bool ok = false;
    const double shown = text.chopped(1).toDouble(&ok);
    const double low = corrected(sensor_reading(scene, 0), env) - 0.0625 - 0.05;
    const double high = corrected(sensor_reading(scene, drift_steps), env) + 0.0625 + 0.05;
    if (ok && shown >= low && shown <= high)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text.toStdString() << " is not within " << low << " ... " << high;
}

} // namespace

TEST_F(LiveWindowTest, ShapesDrawnWithTheMouseShowTheSceneTemperatures)
{
    AppWindow& app = *this->app;
    QQuickWindow* window = app.window;
    ASSERT_TRUE(app.show_live_image());

    QQuickItem* painter = app.item("painter_items");
    ASSERT_TRUE(painter);
    ASSERT_EQ(painter->property("real_img_width").toInt(), 256);
    auto at = [&](double x, double y) { return app.at_sensor(x, y); };
    auto tool = [&](const char* type) { app.set_tool(type); };

    // A point on the disc, a rectangle inside the cold rectangle.
    tool("point");
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(64.5, 96.5));
    tool("rect");
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(170.5, 55.5));
    QTest::mouseMove(window, at(190.5, 70.5));
    QTest::mouseMove(window, at(210.5, 85.5));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(210.5, 85.5));
    tool("none");

    // Sent in sensor pixels, within a display pixel of where the mouse went.
    const QVariantList shape_messages = app.requests_of(UiInteration::UI_CMD_SIG_SET_TEMP_POS);
    ASSERT_EQ(shape_messages.size(), 4);
    auto near = [](const QVariant& v, double expected) { return std::abs(v.toDouble() - expected) < 0.5; };
    const QVariantList point = shape_messages[0].toMap()["point"].toList();
    ASSERT_EQ(point.size(), 2);
    EXPECT_TRUE(near(point[0], 64.5) && near(point[1], 96.5)) << point[0].toDouble() << "," << point[1].toDouble();
    const QVariantList rect = shape_messages[2].toMap()["rect"].toList();
    ASSERT_EQ(rect.size(), 4);
    EXPECT_TRUE(near(rect[0], 170.5) && near(rect[1], 55.5) && near(rect[2], 210.5) && near(rect[3], 85.5));
    // Each shape's environment follows it: the default environment.
    const QVariantList env = shape_messages[1].toMap()["env"].toList();
    ASSERT_EQ(env.size(), 10);
    EXPECT_EQ(env[0].toInt(), 0);
    EXPECT_EQ(shape_messages[3].toMap()["env"].toList().value(0).toInt(), 2);
    const EnvParams shape_env{env[2].toFloat(), env[3].toFloat(), env[4].toFloat(), env[5].toFloat(),
                              env[6].toFloat()};

    // The results of the next measurement frame appear on both shapes.
    auto labels = [&] { return painter->property("result_labels").toList(); };
    ASSERT_TRUE(wait_for([&] { return labels().size() == 4; }, 30000)) << labels().size();
    const int drift = int(std::min(camera_state(0)["frames_since_ffc"].toDouble() / 50.0, 16.0));
    const QVariantList shown = labels();
    for (int i = 0; i < 2; ++i) {
        const QVariantMap label = shown[i].toMap();
        EXPECT_TRUE(shows_scene_temperature(label["text"].toString(), 80.0, drift, shape_env)) << "point";
        EXPECT_EQ(label["color"].toString(), "white");
        // The core measures the whole pixel it takes the point's position for.
        EXPECT_LE(std::abs(label["x"].toDouble() - 64.5), 1.0);
        EXPECT_LE(std::abs(label["y"].toDouble() - 96.5), 1.0);
    }
    for (int i = 2; i < 4; ++i) {
        const QVariantMap label = shown[i].toMap();
        EXPECT_TRUE(shows_scene_temperature(label["text"].toString(), 0.0, drift, shape_env)) << "rectangle";
        const QPoint p(label["x"].toInt(), label["y"].toInt());
        EXPECT_TRUE(p.x() >= 170 && p.x() <= 211 && p.y() >= 55 && p.y() <= 86) << p.x() << "," << p.y();
    }

    QTest::qWait(2500);   // the toasts fade
    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(ZQ_MEASURE_SCREENSHOT_PNG)));
    // The shapes and their values are drawn in white over the image (a
    // line of one pixel at a fraction of a pixel shows half bright).
    auto bright_pixels = [&](QPoint centre, int half) {
        int n = 0;
        for (int y = centre.y() - half; y <= centre.y() + half; ++y)
            for (int x = centre.x() - half; x <= centre.x() + half; ++x) {
                const QColor c = shot.pixelColor(x, y);
                n += c.red() > 100 && c.green() > 100 && c.blue() > 100;
            }
        return n;
    };
    EXPECT_GE(bright_pixels(at(64.5, 96.5), 2), 5) << "the point";
    EXPECT_GE(bright_pixels(at(170.5, 70), 3), 3) << "the rectangle's left edge";
    EXPECT_EQ(bright_pixels(at(120, 140), 3), 0) << "the background";
    const QPoint value = at(66, 96);
    EXPECT_GT(distinct_colours(shot, QRect(value.x(), value.y() - 14, 40, 16)), 8) << "point's value";

    // A right click on the point opens its settings.
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at(64.5, 96.5));
    QObject* dialog = window->findChild<QObject*>("shape_dialog");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(wait_for([&] { return dialog->property("opened").toBool(); }, 5000));
    EXPECT_EQ(dialog->property("shape_label").toString(), "point0");
    QTest::qWait(300);
    const QImage dialog_shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(dialog_shot.save(QStringLiteral(ZQ_SHAPE_DIALOG_SCREENSHOT_PNG)));
    auto* cancel = dialog->property("btn_cancle").value<QQuickItem*>();
    ASSERT_TRUE(cancel);
    const QPoint centre = AppWindow::centre_of(cancel);
    EXPECT_TRUE(near_colour(dialog_shot, QPointF(centre.x(), centre.y() - 30), QColor("#545454"), 2));
    app.click(cancel);
    ASSERT_TRUE(wait_for([&] { return !dialog->property("opened").toBool(); }, 5000));
    EXPECT_EQ(app.requests_of(UiInteration::UI_CMD_SIG_SET_TEMP_POS).size(), 4) << "Cancel sends nothing";
}

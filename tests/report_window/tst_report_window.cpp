// The whole application: a dual-light picture opened in the picture view
// shows the analysis bar with its fusion controls; the report dialog lists
// the picture's shapes, and "Generate report" makes the core write the PDF,
// without any QML warning.
#include "app_window.h"
#include "header_constants.h"
#include "opened_urls.h"
#include "pdf_probe.h"
#include "picture_files.h"
#include "test_workdir.h"
#include "window_driving.h"

#include <QDir>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using UI = UiInteration;

// An item below root in the scene, also one a repeater made.
QQuickItem* visual_child(QQuickItem* root, const QString& name)
{
    // Accepting null lets a caller pass on a lookup that failed and check only the final result.
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // The search goes depth first through the visual children, since a repeater's items need not
    // be reachable through the QObject children that findChild walks. The first match wins.
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = visual_child(child, name))
            return found;
    return nullptr;
}

// Shares of the item's area in the shot that differ from its background.
double drawn_share(const QImage& shot, QQuickItem* it, QRgb background)
{
    // The item's rectangle is cut to the shot, which keeps pixel() within range; an item wholly
    // outside the window ends up empty and scores 0.
    const QRect r = it->mapRectToScene(QRectF(0, 0, it->width(), it->height())).toRect() & shot.rect();
    int drawn = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            drawn += shot.pixel(x, y) != background;
    return r.isEmpty() ? 0.0 : double(drawn) / (r.width() * r.height());
}

} // namespace

TEST(ReportWindow, DualLightPictureBarDialogAndReport)
{
    TestWorkdir wd(true);
    picture_spec_t spec;
    spec.visible = true;
    ASSERT_TRUE(write_picture(wd.file("dual.jpg"), spec));
    QCoreApplication::setOrganizationName(app_name);
    // Lives outside the inner block, so warnings raised while the window is being destroyed are
    // still counted at the end.
    QmlWarnings warnings;
    {
        OpenedUrls viewer;
        AppWindow app;
        QQuickWindow* window = app.window;
        ASSERT_TRUE(window);
        QObject* bar = app.item("offline_analysis_menu");
        ASSERT_TRUE(bar);
        // The bar asked for the report folder at start.
        EXPECT_EQ(bar->property("reportPath").toString(), QDir(wd.path()).absoluteFilePath("report"));

        app.click(app.item("btn_photo_view"));
        // The file is named through the property, as a URL, so that the test does not need to
        // operate a file dialog.
        QQmlProperty::write(app.item("top_menu"), "filename", QUrl::fromLocalFile(wd.file("dual.jpg")).toString());
        ASSERT_TRUE(wait_for([&] { return app.answers.contains(UI::UI_SIG_OPEN_FILE); }, 10000));
        // Answers are looked up by the message number written as a string, the key type of a
        // variant map.
        ASSERT_EQ(app.last_answer.value(QString::number(UI::UI_SIG_OPEN_FILE)), QVariant(true));
        ASSERT_EQ(app.last_answer.value(QString::number(UI::UI_OFFLINE_VL_EN)), QVariant(true));
        // The stored point's results arrive with the measured frames.
        ASSERT_TRUE(wait_for(
            [&] { return bar->property("tempResult").toList().value(0).toList().size() == 1; }, 20000));

        QQuickItem* dual = app.item("btn_dual_img_mode");
        ASSERT_TRUE(dual && dual->isVisible() && dual->isEnabled());
        app.click(dual);
        QQuickItem* modes = app.item("mode_row");
        // The row has to be open before the shot is taken, as hidden items would show nothing but
        // background.
        ASSERT_TRUE(wait_for([&] { return modes->isVisible(); }, 2000));
        QTest::qWait(2500);   // the toasts fade
        // The fixed format gives every pixel full alpha, as qRgb does; the share is found by exact
        // comparison, so a differing alpha would make all the background count as drawn.
        const QImage bar_shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(bar_shot.isNull());
        EXPECT_TRUE(bar_shot.save(QStringLiteral(ZQ_SHOT_DIR "/analysis_bar.png")));
        // The bar's own colour. An item of 40 x 40 must have more than 80 of its 1600 pixels in
        // another colour, which a button whose icon failed to load would not reach.
        const QRgb bar_colour = qRgb(0x42, 0x42, 0x42);
        for (const char* name : {"btn_save_image", "btn_generate_report", "btn_offline_undo", "btn_offline_redo",
                                 "btn_dual_img_mode", "btn_ir_mode", "btn_rgb_mode", "btn_pip_mode", "btn_mix_mode",
                                 "btn_spo_mode", "dist_slider", "strength_slider"})
            EXPECT_GT(drawn_share(bar_shot, app.item(name), bar_colour), 0.05) << name;

        app.click(app.item("btn_generate_report"));
        auto* dialog = bar->property("report_dialog").value<QObject*>();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(wait_for([&] { return dialog->property("opened").toBool(); }, 5000));
        // The view for the report is sent as a message of its own when the dialog comes up.
        // Waiting for it here ensures that the report confirmed below has its picture.
        ASSERT_TRUE(wait_for([&] { return !app.requests_of(UI::UI_OFFLINE_SET_IMAGE).isEmpty(); }, 5000));
        QTest::qWait(800);
        EXPECT_TRUE(window->grabWindow().save(QStringLiteral(ZQ_SHOT_DIR "/report_dialog.png")));
        // A popup is not an item itself, so the search starts from its content item.
        QQuickItem* dialog_item = dialog->property("contentItem").value<QQuickItem*>();
        QQuickItem* point_box = visual_child(dialog_item, "shape_box_P0");
        ASSERT_TRUE(point_box);
        // The line is offered but stays unchecked, which gives its absence from the PDF at the end
        // a meaning.
        ASSERT_TRUE(visual_child(dialog_item, "shape_box_L0"));
        // The shapes at the end of the dialog.
        QQuickItem* scroll = visual_child(dialog_item, "report_scroll");
        ASSERT_TRUE(scroll);
        QObject* flick = scroll->property("contentItem").value<QObject*>();
        ASSERT_TRUE(flick);
        // The furthest scroll position is the content's height less the visible height: 1500 of
        // content in a view of 600 would end at 900.
        flick->setProperty("contentY", flick->property("contentHeight").toReal() - flick->property("height").toReal());
        QTest::qWait(300);
        EXPECT_TRUE(window->grabWindow().save(QStringLiteral(ZQ_SHOT_DIR "/report_dialog_shapes.png")));
        // Only the point is checked, so it should be the one shape in the table.
        QQmlProperty::write(point_box, "checked", true);
        auto* confirm = dialog->property("btn_confirm").value<QQuickItem*>();
        ASSERT_TRUE(confirm);
        app.click(confirm);
        ASSERT_TRUE(wait_for([&] { return app.answers.contains(UI::UI_SIG_COMMON_TOAST); }, 20000));
        EXPECT_EQ(app.last_answer.value(QString::number(UI::UI_SIG_COMMON_TOAST)).toString(), "Report save success");
        // The relative folder is the default one in the working directory, which the bar showed as
        // its report path at the start.
        const QFileInfoList reports = QDir("report").entryInfoList({"Report_*.pdf"}, QDir::Files);
        ASSERT_EQ(reports.size(), 1);
        ASSERT_EQ(viewer.urls.size(), 1);
        const QString text = pdf_probe::text(reports[0].absoluteFilePath());
        EXPECT_TRUE(text.contains("P0")) << text.toStdString();
        EXPECT_FALSE(text.contains("L0")) << text.toStdString();
    }
    warnings.remove();
    EXPECT_TRUE(warnings.qml().isEmpty()) << warnings.qml().join('\n').toStdString();
}

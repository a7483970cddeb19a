// The camera bar's name opens the device information with the simulated
// camera's texts; with an update-check address the newer firmware that a
// loopback HTTPS service names is downloaded and flashed from the upgrade
// page, which shows its progress and the end, without any QML warning.
#include "app_window.h"
#include "camera_test_support.h"
#include "screenshot_checks.h"
#include "simcam.h"
#include "test_http_server.h"
#include "trust_test_certificate.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TestHttpServer::Response body(const QByteArray& data)
{
    TestHttpServer::Response r;
    r.body = data;
    return r;
}

void click_in(QQuickWindow* window, QQuickItem* item)
{
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, AppWindow::centre_of(item));
}

bool save(QQuickWindow* window, const char* path)
{
    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    return !shot.isNull() && shot.save(QString::fromLatin1(path)) &&
           distinct_colours(shot, shot.rect()) > 4;
}

} // namespace

TEST_F(LiveWindowTest, InformationPageAndFirmwareUpgradeFromTheUpdateService)
{
    TrustTestCertificate trust;
    TestHttpServer server(true);
    server.route("/fw.bin", body(firmware_image(200 * 1024, 6, 1)));
    server.route("/v/fw_z7-0.0.1.5-z7-android",
                 body(R"({"code": 200, "data": {"version": "1.6", "description": "Faster start-up.\nSharper image.",
                        "downloadUrl": ")" + server.url("/fw.bin").toLatin1() + "\"}}"));
    AppWindow& app = *this->app;
    ASSERT_TRUE(app.select_first_camera());
    QObject* settings = app.window->findChild<QObject*>("upgrade_settings");
    ASSERT_TRUE(settings);
    settings->setProperty("check_base_url", "https://" + server.host_and_port());

    // The camera's name opens the page with its texts, and the check finds 1.6.
    app.click(app.item("camera_button"));
    auto* info = app.window->findChild<QQuickWindow*>("information_page");
    ASSERT_TRUE(info);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info));
    EXPECT_EQ(info->property("text_sn").toString(), "SIM00000001");
    EXPECT_EQ(info->property("text_fw_ver").toString(), "1.5");
    EXPECT_FALSE(info->property("text_sensor_id").toString().isEmpty());
    EXPECT_NE(info->property("text_sensor_id").toString(), "???");
    ASSERT_TRUE(wait_for([&] { return info->property("is_have_new_upgrade").toBool(); }, 20000));
    EXPECT_EQ(server.requests().value(0), "GET /v/fw_z7-0.0.1.5-z7-android");
    QTest::qWait(500);
    EXPECT_TRUE(save(info, ZQ_INFO_SCREENSHOT_PNG));

    // The version asks whether to update; Confirm shows the upgrade page.
    click_in(info, info->findChild<QQuickItem*>("fw_ver_area"));
    QObject* prompt = info->findChild<QObject*>("upgrade_prompt");
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(wait_for([&] { return prompt->property("opened").toBool(); }, 5000));
    click_in(info, prompt->property("btn_confirm").value<QQuickItem*>());
    auto* page = app.window->findChild<QQuickWindow*>("upgrade_fw_page");
    ASSERT_TRUE(page);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(page->property("new_ver_url").toString(), server.url("/fw.bin"));
    QQuickItem* upgrade = nullptr;
    ASSERT_TRUE(wait_for([&] {
        upgrade = page->findChild<QQuickItem*>("btn_upgrade");
        return upgrade && upgrade->isVisible() && upgrade->width() > 0;
    }, 5000));
    QTest::qWait(500);   // the dialog's opening

    // Upgrade: the download, then the flash, held until the page was seen
    // during it (the core waits for the flash in a nested event loop).
    simcam_block("basic_update_fw");
    bool seen_during = false, close_hidden = false;
    QString message_during, percent_during;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, page, [&] {
        if (seen_during || !simcam_wait_blocked("basic_update_fw", 0) ||
            page->property("processing_num").toDouble() < 0.3)
            return;
        seen_during = true;
        message_during = page->findChild<QQuickItem*>("upgrade_message")->property("text").toString();
        percent_during = page->findChild<QQuickItem*>("percent_text")->property("text").toString();
        close_hidden = !page->findChild<QQuickItem*>("btn_close_window")->isVisible();
        EXPECT_TRUE(save(page, ZQ_UPGRADE_RUNNING_SCREENSHOT_PNG));
        simcam_release("basic_update_fw");
    });
    poll.start(20);
    click_in(page, upgrade);
    ASSERT_TRUE(wait_for([&] { return app.answers.contains(UiInteration::UI_CMD_SIG_FW_UPGRADE); }, 60000));
    poll.stop();
    ASSERT_TRUE(seen_during);
    EXPECT_EQ(message_during, "Upgrading firmware.Don't exit the app or power off");
    EXPECT_TRUE(percent_during.endsWith("%"));
    EXPECT_TRUE(close_hidden);
    EXPECT_EQ(app.answers.count(UiInteration::UI_CMD_SIG_FW_UPGRADE), 1);
    EXPECT_EQ(app.last_answer["61"], QVariant(true));
    EXPECT_TRUE(app.answers.contains(UiInteration::UI_SYS_SIG_UPGRADE));

    EXPECT_EQ(page->findChild<QQuickItem*>("upgrade_message")->property("text").toString(), "Upgrade finished");
    EXPECT_TRUE(page->findChild<QQuickItem*>("btn_close_window")->isVisible());
    QTest::qWait(2500);   // the toast fades
    EXPECT_TRUE(save(page, ZQ_UPGRADE_DONE_SCREENSHOT_PNG));
    click_in(page, page->findChild<QQuickItem*>("btn_close_window"));
    EXPECT_TRUE(wait_for([&] { return !page->isVisible(); }, 5000));
}

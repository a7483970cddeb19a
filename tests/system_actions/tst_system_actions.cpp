// Language switch, user manual, installers and the firmware upgrade through
// the interface bridge, with an injected launcher, a loopback HTTPS server
// and the simulated camera.
#include "live_view_fixture.h"

#include "camera_test_support.h"
#include "ini_settings.h"
#include "log_capture.h"
#include "simcam.h"
#include "test_http_server.h"
#include "trust_test_certificate.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

using UI = UiInteration;

struct launch_t {
    QString program;
    QStringList arguments;
    QVariant stored_language;  // the settings file's language when the launch came
};

// Runs the real core with a launcher that only records, so no program is started and no document
// opened. Tests send interface messages and then examine the answers collected by type, the
// recorded launches and the requests the server received. By declaration order, trust is
// constructed before server and destroyed after it.
class SystemActions : public LiveView
{
protected:
    // start() comes first because the launcher is set on the center it creates. With launches
    // false, an attempt is still recorded but reported as failed.
    void start_with_launcher(const std::string& scenario = "one256", bool launches = true)
    {
        start(scenario);
        system_launcher_t l;
        l.start_detached = [this, launches](const QString& program, const QStringList& arguments) {
            // The setting is read at the moment of the launch, so a language stored only
            // afterwards would show as the old value.
            launches_seen.push_back({program, arguments, IniSettings().value("Lang", "CurLanguage")});
            return launches;
        };
        l.open_url = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        center->set_launcher(l);
    }

    // Sends 61 and waits for its answer; the number of 61 answers.
    int upgrade(const QString& url)
    {
        send(UI::UI_CMD_SIG_FW_UPGRADE, url);
        // Gives up after 60 seconds; the count is then 0, which fails the callers' comparison with
        // 1. The fixed wait that follows exposes a second answer.
        wait_until([this] { return !of_type(UI::UI_CMD_SIG_FW_UPGRADE).empty(); }, 60000);
        // Nothing further may follow.
        wait_until([] { return false; }, 200);
        return int(of_type(UI::UI_CMD_SIG_FW_UPGRADE).size());
    }

    // Requires exactly one answer before looking at it, so a missing or repeated answer is false
    // for either expected value.
    bool upgraded_to(bool expected) const
    {
        const auto answers = of_type(UI::UI_CMD_SIG_FW_UPGRADE);
        return answers.size() == 1 && answers.at(0).data == QVariant(expected);
    }

    std::vector<QString> toasts() const
    {
        std::vector<QString> out;
        for (const message_t& m : of_type(UI::UI_SIG_COMMON_TOAST))
            out.push_back(m.data.toString());
        return out;
    }

    std::vector<launch_t> launches_seen;
    std::vector<QUrl> opened;
    TrustTestCertificate trust;
    TestHttpServer server{true};
};

TestHttpServer::Response body(const QByteArray& data)
{
    TestHttpServer::Response r;
    r.body = data;
    return r;
}

} // namespace

TEST_F(SystemActions, LanguageIsStoredBeforeTheNewInstanceStartsAndTheOldExitsWithZero)
{
    start_with_launcher();
    int code = -1;
    // Sent from a timer so that it arrives once exec() is running; an exit request made before
    // that would have no effect on the loop.
    QTimer::singleShot(0, center.get(), [this] { send(UI::UI_SYS_SIG_SWITCH_LANG, QString("Deutsch")); });
    // Ends a hanging test with 99, which cannot be confused with the expected 0.
    QTimer::singleShot(30000, center.get(), [] { QCoreApplication::exit(99); });
    code = QCoreApplication::exec();
    EXPECT_EQ(code, 0);
    ASSERT_EQ(launches_seen.size(), 1u);
    EXPECT_EQ(launches_seen[0].program, QCoreApplication::applicationFilePath());
    // The first argument is the program path, which is passed separately; leaving it in would hand
    // it to the new instance as an extra argument.
    EXPECT_EQ(launches_seen[0].arguments, QCoreApplication::arguments().mid(1));
    EXPECT_FALSE(launches_seen[0].arguments.contains(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(launches_seen[0].stored_language.toString(), "Deutsch");
}

TEST_F(SystemActions, UnknownLanguageIsRefusedAndAFailedRestartSwitchesInPlace)
{
    start_with_launcher("one256", false);
    send(UI::UI_SYS_SIG_SWITCH_LANG, QString("Klingon"));
    EXPECT_TRUE(launches_seen.empty());
    EXPECT_TRUE(IniSettings().value("Lang", "CurLanguage").isNull());

    // The launcher fails: no exit is asked for, the language applies at once.
    int code = -1;
    QTimer::singleShot(0, center.get(), [this] { send(UI::UI_SYS_SIG_SWITCH_LANG, QString("Français")); });
    // The exit code 7 can come only from this timer, so it proves that the failed restart did not
    // end the loop itself.
    QTimer::singleShot(300, center.get(), [] { QCoreApplication::exit(7); });
    code = QCoreApplication::exec();
    EXPECT_EQ(code, 7);
    ASSERT_EQ(launches_seen.size(), 1u);
    EXPECT_EQ(IniSettings().value("Lang", "CurLanguage").toString(), "Français");
}

TEST_F(SystemActions, ManualIsCopiedOnceAndOpenedEachTime)
{
    start_with_launcher();
    QFile built_in(":/user_manual.pdf");
    ASSERT_TRUE(built_in.open(QIODevice::ReadOnly));
    const QByteArray manual = built_in.readAll();
    ASSERT_TRUE(manual.startsWith("%PDF"));

    send(UI::UI_SYS_SIG_USER_MANUAL, 0);
    QFile copy("user_manual.pdf");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), manual);
    copy.close();
    // A file already there is never overwritten.
    ASSERT_TRUE(copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    // Relies on the owner write permission set just above: a file copied out of Qt resources can
    // be read-only, and this open would then fail. The changed text lets the second request reveal
    // a repeated copy, since that would bring the built-in manual back.
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write("%PDF-1.4 edited");
    copy.close();
    send(UI::UI_SYS_SIG_USER_MANUAL, 0);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("%PDF-1.4 edited"));

    // Two equal entries are expected, one for each request, with the absolute path of the copy.
    const QUrl expected = QUrl::fromLocalFile(QFileInfo("user_manual.pdf").absoluteFilePath());
    EXPECT_EQ(opened, (std::vector<QUrl>{expected, expected}));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(launches_seen.empty());
}

TEST_F(SystemActions, InstallersAreNeverStartedAndTheUserIsTold)
{
    start_with_launcher();
    LogCapture log;
    server.route("/setup.exe", body("MZ installer"));
    send(UI::UI_SYS_SIG_UPGRADE, server.url("/setup.exe"));
    send(UI::UI_SYS_SIG_INSTALL_CODEC, 0);
    center->upgrage("./setup.exe", true);
    // The condition is never true, so this always waits the full 300 ms and gives a download or
    // launch time to show up.
    wait_until([] { return false; }, 300);

    EXPECT_TRUE(launches_seen.empty());
    // The route exists, so an empty list means that nothing was even requested.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(QFile::exists("./setup.exe"));
    const auto shown = toasts();
    // One toast for each of the three actions, in the order sent, which makes index 1 the codec
    // message.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[1].contains("gstreamer1.0-plugins-good"));
    EXPECT_TRUE(shown[1].contains("gstreamer1.0-libav"));
    EXPECT_TRUE(log.contains("debug", "UI_SYS_SIG_UPGRADE: " + server.url("/setup.exe")));
    EXPECT_TRUE(log.mentions("UI_SYS_SIG_INSTALL_CODEC install codec: "
                             "./dependency/drivers/codec/K-Lite_Codec_Pack_1755_Basic.exe"));
    EXPECT_TRUE(log.contains("debug", "CenterModule::upgrage software"));
    EXPECT_GE(log.count_containing("not supported"), 3);
}

TEST_F(SystemActions, GoodFirmwareShowsProgressThenOneTrueAnswer)
{
    start_with_launcher();
    select_first();
    ASSERT_TRUE(wait_displayed(1));
    server.route("/fw.bin", body(firmware_image(40 * 1024, 7, 2)));
    // Calls are compared as a difference, so those made earlier do not matter.
    const int updates_before = call_count("basic_update_fw");
    // Drops the messages from selecting the camera, so that the first one seen below belongs to
    // the upgrade.
    clear();

    EXPECT_EQ(upgrade(server.url("/fw.bin")), 1);
    EXPECT_TRUE(upgraded_to(true));
    EXPECT_EQ(call_count("basic_update_fw"), updates_before + 1);
    EXPECT_EQ(camera_state(0).value("fw_updates").toInt(), 1);
    // Progress first, the result last; the frame flow stays stopped.
    const std::vector<int> seen = types();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), int(UI::UI_SYS_SIG_UPGRADE));
    EXPECT_EQ(seen.back(), int(UI::UI_CMD_SIG_FW_UPGRADE));
    const auto progress = of_type(UI::UI_SYS_SIG_UPGRADE);
    EXPECT_DOUBLE_EQ(progress.back().data.toMap().value("rate").toDouble(), 100.0);
    EXPECT_FALSE(Access::trans(*center).is_streaming());
    EXPECT_TRUE(Access::trans(*center).is_connected());
}

TEST_F(SystemActions, FailedDownloadsAreNeverFlashed)
{
    struct Case {
        const char* name;
        TestHttpServer::Response response;
        bool https;
    };
    TestHttpServer::Response empty;
    TestHttpServer::Response missing;
    missing.status = 404;
    missing.reason = "Not Found";
    missing.body = "none here";
    TestHttpServer::Response dropped = body(QByteArray(8192, 'x'));
    // The connection ends after 1000 of the 8192 bytes, so the file is shorter than announced.
    dropped.drop_after = 1000;
    TestHttpServer::Response unsized = body(QByteArray(8192, 'x'));
    // A chunked response carries no Content-Length, so there is no announced size to compare the
    // file with.
    unsized.chunked = true;
    const Case cases[] = {
        {"empty", empty, true},
        {"404", missing, true},
        {"dropped", dropped, true},
        {"no Content-Length", unsized, true},
        {"plain http", body(QByteArray(8192, 'x')), false},
    };
    for (const Case& c : cases) {
        start_with_launcher();
        select_first();
        TestHttpServer plain;
        TestHttpServer& host = c.https ? server : plain;
        host.route("/fw.bin", c.response);
        const int updates_before = call_count("basic_update_fw");
        clear();
        EXPECT_EQ(upgrade(host.url("/fw.bin")), 1) << c.name;
        EXPECT_TRUE(upgraded_to(false)) << c.name;
        EXPECT_EQ(call_count("basic_update_fw"), updates_before) << c.name;
        if (!c.https) {
            // The plain http address is refused before any request goes out, not after a finished
            // download.
            EXPECT_TRUE(plain.requests().isEmpty());
        }
        // Destroys the core so that the next case starts with a new one and a newly selected
        // camera.
        center.reset();
    }
}

TEST_F(SystemActions, FlashFailureAnswersFalse)
{
    start_with_launcher("fwfail");
    select_first();
    server.route("/fw.bin", body(firmware_image(20 * 1024, 7, 2)));
    LogCapture log;
    clear();
    EXPECT_EQ(upgrade(server.url("/fw.bin")), 1);
    EXPECT_TRUE(upgraded_to(false));
    // The flash had got halfway, so the false answer comes from the camera's failure and not from
    // a refused download.
    EXPECT_EQ(simcam_fw_progress(), 50);
    EXPECT_TRUE(log.contains("error", "CenterModule::upgrage_firmware error"));
}

TEST_F(SystemActions, NoCameraAnswersFalseWithoutADownload)
{
    start_with_launcher();
    // The image is there to be fetched, and no camera is selected. The empty request list
    // therefore shows that the upgrade stopped before the download.
    server.route("/fw.bin", body(firmware_image(1024, 7, 2)));
    EXPECT_EQ(upgrade(server.url("/fw.bin")), 1);
    EXPECT_TRUE(upgraded_to(false));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(SystemActions, SecondUpgradeIsRefusedWhileTheFirstDownloads)
{
    start_with_launcher();
    select_first();
    TestHttpServer::Response held = body(firmware_image(30 * 1024, 7, 2));
    // The server holds back the rest after 1000 bytes until release(), which keeps the first
    // download under way while the second request is sent.
    held.stall_after = 1000;
    server.route("/fw.bin", held);
    clear();
    send(UI::UI_CMD_SIG_FW_UPGRADE, server.url("/fw.bin"));
    ASSERT_TRUE(wait_until([this] { return server.requests().size() == 1; }, 30000));
    wait_until([] { return false; }, 200);
    send(UI::UI_CMD_SIG_FW_UPGRADE, server.url("/fw.bin"));
    // The refusal shows only as a toast. An answer of this type would look like the result of the
    // first upgrade, which is still running.
    EXPECT_TRUE(of_type(UI::UI_CMD_SIG_FW_UPGRADE).empty());
    EXPECT_EQ(toasts().size(), 1u);
    server.release();
    ASSERT_TRUE(wait_until([this] { return !of_type(UI::UI_CMD_SIG_FW_UPGRADE).empty(); }, 60000));
    wait_until([] { return false; }, 300);
    EXPECT_TRUE(upgraded_to(true));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(SystemActions, DeviceMessagesAreRefusedWhileFlashing)
{
    start_with_launcher();
    select_first();
    server.route("/fw.bin", body(firmware_image(10 * 1024, 7, 2)));
    // Holds the simulated camera inside the flash call until simcam_release, so the messages below
    // certainly arrive during flashing.
    simcam_block("basic_update_fw");
    clear();
    send(UI::UI_CMD_SIG_FW_UPGRADE, server.url("/fw.bin"));
    bool refused_all = false;
    // Sent from inside the flash's nested wait, as the interface would.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, center.get(), [&] {
        // The zero timeout only asks whether the call is blocked yet, without holding up the event
        // loop; refused_all keeps later ticks from sending again.
        if (refused_all || !simcam_wait_blocked("basic_update_fw", 0))
            return;
        send(UI::UI_DEV_SIG_SCAN, 0);
        send(UI::UI_DEV_SIG_SEL, 0);
        send(UI::UI_DEV_SIG_STOP, QString("album"));
        send(UI::UI_SIG_OPEN_FILE, QString("file:///nowhere/picture.jpg"));
        refused_all = true;
        // Comes after the four messages, because the flash can continue from here; without it the
        // upgrade would not finish.
        simcam_release("basic_update_fw");
    });
    poll.start(10);
    ASSERT_TRUE(wait_until([this] { return !of_type(UI::UI_CMD_SIG_FW_UPGRADE).empty(); }, 60000));
    poll.stop();
    ASSERT_TRUE(refused_all);
    EXPECT_TRUE(upgraded_to(true));
    // A refused scan gets no answer at all, while the other three are each answered once with
    // false.
    EXPECT_TRUE(of_type(UI::UI_DEV_SIG_SCAN).empty());
    for (int type : {UI::UI_DEV_SIG_SEL, UI::UI_DEV_SIG_STOP, UI::UI_SIG_OPEN_FILE}) {
        ASSERT_EQ(of_type(type).size(), 1u) << type;
        EXPECT_EQ(of_type(type).at(0).data, QVariant(false)) << type;
    }
    // One toast for each of the four refused messages, the scan included.
    EXPECT_EQ(toasts().size(), 4u);
    // The camera stayed open; after the upgrade the messages work again.
    EXPECT_TRUE(Access::trans(*center).is_connected());
    send(UI::UI_DEV_SIG_SCAN, 0);
    EXPECT_EQ(of_type(UI::UI_DEV_SIG_SCAN).size(), 1u);
}

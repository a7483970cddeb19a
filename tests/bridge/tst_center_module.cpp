/*
 * Exercises CenterModule from outside, through the signal and slot of its interaction object, its
 * log file and the Qt event loop. A spy on sig_to_ui records what the module sends to the UI:
 * argument 0 is the message type, argument 1 a QVariant payload. In each test the TestWorkdir is
 * declared before the module, so the module is destroyed first.
 */
#include "centermodule.h"
#include "test_workdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A log that cannot be opened reads as empty, so the contains() checks fail instead of crashing.
QByteArray log_text()
{
    QFile f("logs/rotating-log.txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CenterModule, ConstructsInEmptyDirectoryAndTellsLanguage)
{
    TestWorkdir wd;
    {
        // The inner block ends the module's life early, so the line written by its destructor can
        // be checked while wd still exists.
        CenterModule center;
        EXPECT_TRUE(log_text().contains("[rotate] [debug] init application"));
        // Attached after construction, so the single expected signal must come from qml_init().
        QSignalSpy to_ui(center.interation_object(), &UiInteration::sig_to_ui);
        center.qml_init(nullptr);
        ASSERT_EQ(to_ui.size(), 1);
        EXPECT_EQ(to_ui[0][0].value<UiInteration::UiSigType_e>(), UiInteration::UI_SYS_SIG_SWITCH_LANG);
        EXPECT_EQ(to_ui[0][1].value<QVariant>().toString(), "English");
        for (ShowImage* s : {center.display_area_provider(), center.thumbnail_area_provider(),
                             center.thumbnail_video_provider(), center.picture_in_picture_provider()})
            ASSERT_NE(s, nullptr);
    }
    EXPECT_TRUE(log_text().contains("[rotate] [debug] destruct application"));
}

TEST(CenterModule, ForwardsDownloadProgress)
{
    TestWorkdir wd;
    CenterModule center;
    QSignalSpy to_ui(center.interation_object(), &UiInteration::sig_to_ui);
    const QVariantMap progress{{"rate", 12.5}, {"read_bytes", 125}, {"total_bytes", 1000}};
    center.forward_download_progress(progress);
    ASSERT_EQ(to_ui.size(), 1);
    EXPECT_EQ(to_ui[0][0].value<UiInteration::UiSigType_e>(), UiInteration::UI_SYS_SIG_UPGRADE);
    EXPECT_EQ(to_ui[0][1].value<QVariant>().toMap(), progress);
}

TEST(CenterModule, DelayProcessesEventsForItsDuration)
{
    TestWorkdir wd;
    CenterModule center;
    bool ran = false;
    // This timer needs a running event loop, so it fires within delay() only if delay() processes
    // events instead of just sleeping.
    QTimer::singleShot(50, [&] { ran = true; });
    QElapsedTimer t;
    t.start();
    center.delay(300);
    EXPECT_TRUE(ran);
    EXPECT_GE(t.elapsed(), 300);
}

TEST(CenterModule, CloseAllQuitsWithZero)
{
    TestWorkdir wd;
    CenterModule center;
    // Delivered once exec() is running; a quit requested before the loop starts would have no
    // effect.
    QTimer::singleShot(0, [&] { center.interation_object()->slot_from_ui(UiInteration::UI_SYS_SIG_CLOSE_ALL, 0); });
    // Ends the loop with a distinct code if the close request does not, so a failure shows as 99
    // instead of a hang.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

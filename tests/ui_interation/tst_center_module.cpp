/*
 * Drives a complete CenterModule through its UiInteration object and watches the answers on
 * sig_to_ui. Each test creates a TestWorkdir before the module, because the module writes its log
 * under a relative path. Most checks follow the call directly, as the answers come back
 * synchronously; the delay and close tests need events to be processed.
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

// Reads relative to the current directory. A log that can't be opened gives an empty array, so the
// caller's contains() check fails instead of the read.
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
        // The inner scope destroys the module before the log is read again, as the last expected
        // line is written on destruction.
        CenterModule center;
        EXPECT_TRUE(log_text().contains("[rotate] [debug] init application"));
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
    // Fires at 50 ms, well within the 300 ms delay, so it can only have run if delay() processes
    // events while it waits.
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
    QTimer::singleShot(0, [&] { center.interation_object()->slot_from_ui(UiInteration::UI_SYS_SIG_CLOSE_ALL, 0); });
    // Fallback that ends the loop with 99 when the close message doesn't, so the test fails
    // instead of hanging.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(CenterModule, SharpnessAndContrastFromDecimalText)
{
    TestWorkdir wd;
    CenterModule center;
    UiInteration* ui = center.interation_object();
    QSignalSpy to_ui(ui, &UiInteration::sig_to_ui);
    const struct { UiInteration::UiSigType_e set, get; } kinds[] = {
        {UiInteration::UI_IM_SHARPNESS_SET, UiInteration::UI_IM_SHARPNESS_GET},
        {UiInteration::UI_IM_CONTRAST_SET, UiInteration::UI_IM_CONTRAST_GET},
    };
    // Order matters, as each row starts from the value the previous one stored: "256" and "-1" are
    // refused and leave the 128 from the third row. "abc" is accepted as 0, which the stored 128
    // before it makes visible.
    const struct { const char* text; bool accepted; int stored; } values[] = {
        {"255", true, 255}, {"0", true, 0}, {"128", true, 128}, {"256", false, 128}, {"-1", false, 128},
        {"abc", true, 0},
    };
    for (const auto& k : kinds) {
        for (const auto& v : values) {
            // Cleared for each row, so entry 0 is the answer to the set message and entry 1 the
            // answer to the get message.
            to_ui.clear();
            ui->slot_from_ui(k.set, QString::fromLatin1(v.text));
            ui->slot_from_ui(k.get, 0);
            ASSERT_EQ(to_ui.size(), 2) << v.text;
            EXPECT_EQ(to_ui[0][0].value<UiInteration::UiSigType_e>(), k.set);
            EXPECT_EQ(to_ui[0][1].value<QVariant>().toBool(), v.accepted) << v.text;
            EXPECT_EQ(to_ui[1][0].value<UiInteration::UiSigType_e>(), k.get);
            EXPECT_EQ(to_ui[1][1].value<QVariant>().toInt(), v.stored) << v.text;
        }
    }
}

TEST(CenterModule, UnknownMessagesAreIgnored)
{
    TestWorkdir wd;
    CenterModule center;
    QSignalSpy to_ui(center.interation_object(), &UiInteration::sig_to_ui);
    // Includes the edges: -1 below the enumeration, 124 as its last value and 125 just past it.
    for (int type : {7, 11, 14, 29, 63, 115, 124, 125, -1})
        center.interation_object()->slot_from_ui(UiInteration::UiSigType_e(type), 0);
    EXPECT_TRUE(to_ui.isEmpty());
}

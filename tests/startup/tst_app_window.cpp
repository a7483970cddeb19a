// Starts the application itself under the X server of the test run and checks
// that the window loads without a QML warning and the log is written, and
// that SIGTERM ends it cleanly.
#include "test_workdir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

TEST(Application, StartsLoadsMainWindowAndLogs)
{
    TestWorkdir wd(true);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    p.setProcessEnvironment(env);
    p.start(TestWorkdir::build_workdir() + "/zentiq", QStringList());
    ASSERT_TRUE(p.waitForStarted(10000));

    // A sanitizer build compiles the QML several times slower: wait on the
    // clock, not on a number of reads.
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains("qml_init") && clock.elapsed() < 120000 && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        out += p.readAll();
    }
    ASSERT_TRUE(out.contains("qml_init")) << out.toStdString();
    // Let the first frames of the window render and any late warnings arrive.
    for (int i = 0; i < 10; ++i) {
        p.waitForReadyRead(100);
        out += p.readAll();
    }
    EXPECT_EQ(p.state(), QProcess::Running) << out.toStdString();
    // SIGTERM ends it through its event loop, as a normal quit does.
    p.terminate();
    EXPECT_TRUE(p.waitForFinished(60000));
    out += p.readAll();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(p.exitCode(), 0);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }

    for (const char* bad : {"qrc:/", "is not installed", "ReferenceError", "TypeError", "QQmlApplicationEngine failed"})
        EXPECT_FALSE(out.contains(bad)) << bad << "\n" << out.toStdString();

    QFile log("logs/rotating-log.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("[rotate] [debug] init application"));
    EXPECT_TRUE(text.contains("[rotate] [debug] destruct application"));
}

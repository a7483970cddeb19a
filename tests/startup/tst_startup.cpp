#include "platform.h"
#include "test_workdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>

TEST(ScaleDecision, Table)
{
    const struct { int physical, logical; const char* expected; } cases[] = {
        {1920, 1920, "1.0"}, {2112, 1920, "0.5"}, {1920, 1746, "1.0"}, {1280, 1920, "1.0"},
        {3840, 1920, "0.5"}, {11, 10, "0.5"},       // ratio exactly 1.1
        {10997, 10000, "1.0"},                      // ratio 1.0997
        {0, 0, "1.0"}, {1920, 0, "1.0"},            // unknown sizes
    };
    for (const auto& c : cases)
        EXPECT_STREQ(scale_factor_text(c.physical, c.logical), c.expected) << c.physical << "/" << c.logical;
}

TEST(ScaleDecision, LinuxFactsAreUnscaled)
{
    const screen_facts_t s = read_screen_facts();
    EXPECT_EQ(s.logical_width, s.physical_width);
    EXPECT_STREQ(scale_factor_text(s.physical_width, s.logical_width), "1.0");
}

namespace {

struct CrashRun {
    int exit_code;
    QStringList dumps;
};

CrashRun run_helper(const QString& mode)
{
    QProcess p;
    p.setWorkingDirectory(QDir::currentPath());
    p.start(QCoreApplication::applicationDirPath() + "/crash_helper", {mode});
    EXPECT_TRUE(p.waitForFinished(20000));
    return {p.exitCode(), QDir().entryList({"crash_*"}, QDir::Files)};
}

} // namespace

TEST(CrashDump, FaultOnMainOrSecondThreadWritesOneNamedDump)
{
    const struct { const char* mode; int sig; } cases[] = {
        {"main", SIGSEGV}, {"thread", SIGSEGV}, {"abort", SIGABRT}};
    for (const auto& c : cases) {
        TestWorkdir wd;
        const CrashRun r = run_helper(c.mode);
        EXPECT_EQ(r.exit_code, 128 + c.sig) << c.mode;
        ASSERT_EQ(r.dumps.size(), 1) << c.mode;
        EXPECT_TRUE(QRegularExpression(R"(^crash_\d{8}_\d{6}_\d{3}\.dmp$)").match(r.dumps[0]).hasMatch())
            << r.dumps[0].toStdString();
        QFile f(r.dumps[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        EXPECT_TRUE(text.contains("signal " + QByteArray::number(c.sig))) << c.mode;
        EXPECT_TRUE(text.contains("backtrace"));
        EXPECT_TRUE(text.contains("memory map"));
    }
}

TEST(CrashDump, UnwritableDirectoryWritesNothingAndStillEnds)
{
    TestWorkdir wd;
    const CrashRun r = run_helper("deleted-cwd");
    EXPECT_EQ(r.exit_code, 128 + SIGSEGV);
    EXPECT_TRUE(r.dumps.isEmpty());
    EXPECT_TRUE(QDir().entryList({"crash_*"}, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot).isEmpty());
}

/*
 * Checks how the scale text is chosen from two screen widths, and what a crashing process leaves
 * behind. The faults happen in the separate crash_helper program, so the test process survives to
 * inspect the result. Each crash test creates a TestWorkdir, lets run_helper start the helper
 * there in one fault mode, and then examines the exit code and the crash_* files. The naming of
 * dumps is also checked directly, without a crash, from fixed second and millisecond values.
 */
#include "platform.h"
#include "test_workdir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>

TEST(ScaleDecision, Table)
{
    // The text changes to "0.5" at a physical-to-logical ratio of 1.1, with the limit included:
    // 2112/1920 is exactly 1.1, while 1920/1746 is about 1.0997 and stays at "1.0". A zero size
    // must give "1.0" too.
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

// Lists the dumps of the current directory, so the caller needs a fresh TestWorkdir or files of an
// earlier run would be counted. An empty time_zone leaves the child with the inherited
// environment.
CrashRun run_helper(const QString& mode, const QString& time_zone = QString())
{
    QProcess p;
    p.setWorkingDirectory(QDir::currentPath());
    if (!time_zone.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TZ", time_zone);
        p.setProcessEnvironment(env);
    }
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
    // Looks for directories as well as files, so nothing named like a dump may turn up in the
    // parent of the removed directory either.
    EXPECT_TRUE(QDir().entryList({"crash_*"}, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST(CrashDump, StackOverflowOnAWorkerThreadWritesOneDump)
{
    // A thread of our own with its alternate stack, and the frame-polling
    // thread, whose start gives it one.
    for (const char* mode : {"thread-overflow", "poller-overflow"}) {
        TestWorkdir wd;
        const CrashRun r = run_helper(mode);
        EXPECT_EQ(r.exit_code, 128 + SIGSEGV) << mode;
        ASSERT_EQ(r.dumps.size(), 1) << mode;
        QFile f(r.dumps[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        EXPECT_TRUE(text.contains("signal " + QByteArray::number(SIGSEGV))) << mode;
        EXPECT_TRUE(text.contains("memory map")) << mode;
    }
}

TEST(CrashDump, NameCarriesTheLocalTimeOfTheFault)
{
    // Five and a half hours east of UTC, no daylight saving time.
    TestWorkdir wd;
    // Shifts UTC by 19800 seconds, so that its UTC digits read like the child's local clock. In a
    // POSIX TZ value the sign is reversed: "ZQT-05:30" lies east of UTC.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(5 * 3600 + 1800);
    const CrashRun r = run_helper("main", "ZQT-05:30");
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(5 * 3600 + 1800);
    ASSERT_EQ(r.dumps.size(), 1);
    // Skips the 6 characters of "crash_" and takes the 19 of date, time and milliseconds
    // (8+1+6+1+3).
    QDateTime named = QDateTime::fromString(r.dumps[0].mid(6, 19), "yyyyMMdd_hhmmss_zzz");
    // Relabels the digits as UTC without converting them, which makes them comparable with the
    // shifted bounds.
    named.setTimeSpec(Qt::UTC);
    ASSERT_TRUE(named.isValid()) << r.dumps[0].toStdString();
    EXPECT_GE(named, before.addMSecs(-1));
    EXPECT_LE(named, after);
}

TEST(CrashDump, NameFromLocalSeconds)
{
    // The seconds are already local. 3723 is 1 h 2 min 3 s, hence 010203. For -1 the milliseconds
    // still count forward from the second: 23:59:59 plus 500 ms on the last day of 1969.
    const struct { int64_t seconds; int ms; const char* name; } cases[] = {
        {0, 0, "crash_19700101_000000_000.dmp"},
        {951782400 + 86399, 999, "crash_20000229_235959_999.dmp"},  // leap day, last millisecond
        {1798675200 + 3723, 7, "crash_20261231_010203_007.dmp"},
        {-1, 500, "crash_19691231_235959_500.dmp"},
    };
    for (const auto& c : cases) {
        char name[64] = {};
        crash_dump_name(c.seconds, c.ms, name);
        EXPECT_STREQ(name, c.name) << c.seconds;
    }
}

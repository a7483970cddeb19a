/*
 * Drives the process-wide logger through write_log and checks what reaches the console or the
 * files under logs. All tests share Logger::instance(), and initRotating redirects it, so the
 * console test has to come before any test that calls it. The others create their TestWorkdir
 * first and then call initRotating, because the log path is relative. They read the file straight
 * after writing, so they also depend on each message being in the file when write_log returns.
 */
#include "logger.h"
#include "test_workdir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a missing log shows up as failed content checks.
QByteArray read_all(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> lines_of(const QString& path)
{
    // Splitting at '\n' leaves the '\r' on each line, which the tests check, and an empty piece
    // after the final newline. That piece is removed so that size() is the number of lines.
    QList<QByteArray> lines = read_all(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Runs first: before any file logger exists, messages go to the console logger.
TEST(Logger, BeforeSwitchGoesToConsoleDefault)
{
    TestWorkdir wd;
    testing::internal::CaptureStdout();
    write_log("debug", "console %d", 7);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[default] [debug] console 7"), std::string::npos) << out;
    EXPECT_FALSE(QDir("logs").exists());
}

class LoggerFile : public testing::Test
{
protected:
    // The member wd is constructed before SetUp runs, so the log file is created inside the test's
    // directory.
    void SetUp() override
    {
        Logger::instance().initRotating(5242880, 3, "logs/rotating-log.txt", "rotate");
    }
    TestWorkdir wd;
    const QString log = "logs/rotating-log.txt";
};

TEST_F(LoggerFile, LevelsAndLineLayout)
{
    write_log("debug", "d %s", "one");
    write_log("info", "i");
    write_log("warn", "w");
    write_log("error", "e");
    write_log("critical", "c");
    // Level names match exactly, including case. "warn" is accepted and written as "warning", yet
    // "warning" itself is dropped as an input; the count of five lines below proves that none of
    // these got through.
    for (const char* bad : {"Error", "warning", "", "DEBUG", "trace"})
        write_log(bad, "must not appear");

    const QList<QByteArray> lines = lines_of(log);
    ASSERT_EQ(lines.size(), 5);
    const char* names[] = {"debug", "info", "warning", "error", "critical"};
    const char* texts[] = {"d one", "i", "w", "e", "c"};
    const QRegularExpression layout(
        R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}\] \[rotate\] \[(\w+)\] (.*)\r$)");
    for (int i = 0; i < 5; ++i) {
        const auto m = layout.match(QString::fromUtf8(lines[i]));
        ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(m.captured(1).toStdString(), names[i]);
        EXPECT_EQ(m.captured(2).toStdString(), texts[i]);
    }
}

TEST_F(LoggerFile, CutsAt1023AndKeepsBracesAndPercent)
{
    const std::string long_text(1500, 'x');
    write_log("error", "%s", long_text.c_str());
    // Passed as an argument, the text must come out unchanged; a second formatting pass would
    // consume the braces or the percent sign.
    write_log("error", "%s", "{} %d {0}");
    const QList<QByteArray> lines = lines_of(log);
    ASSERT_EQ(lines.size(), 2);
    // The leading space is the one after the level, so exactly 1023 of the 1500 characters remain.
    EXPECT_TRUE(lines[0].endsWith(" " + QByteArray(1023, 'x') + "\r"));
    EXPECT_FALSE(lines[0].endsWith(QByteArray(1024, 'x') + "\r"));
    EXPECT_TRUE(lines[1].endsWith("] {} %d {0}\r"));
}

TEST(LoggerRotation, AppendsToExistingFile)
{
    TestWorkdir wd;
    QDir().mkdir("logs");
    {
        QFile f("logs/rotating-log.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier line\r\n");
    }
    Logger::instance().initRotating(5242880, 3, "logs/rotating-log.txt", "rotate");
    write_log("error", "later line");
    const QByteArray all = read_all("logs/rotating-log.txt");
    EXPECT_TRUE(all.startsWith("earlier line\r\n"));
    EXPECT_TRUE(all.contains("later line"));
    // Opening an existing file must not rotate it.
    EXPECT_FALSE(QFile::exists("logs/rotating-log.1.txt"));
}

TEST(LoggerRotation, OldestDroppedOthersMoveUp)
{
    TestWorkdir wd;
    Logger::instance().initRotating(4096, 3, "logs/rotating-log.txt", "rotate");
    // About 100 bytes a line: 40 lines per file, 250 lines fill six files.
    for (int i = 0; i < 250; ++i)
        write_log("error", "message %04d %s", i, std::string(50, 'y').c_str());

    // The count of 3 covers the numbered files only; the current file comes on top, which makes
    // four.
    const QStringList names = QDir("logs").entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, QStringList({"rotating-log.1.txt", "rotating-log.2.txt", "rotating-log.3.txt",
                                  "rotating-log.txt"}));
    for (const QString& n : names)
        EXPECT_LE(QFileInfo("logs/" + n).size(), 4096) << n.toStdString();

    // The newest messages are in the current file, older ones in rising indices.
    EXPECT_TRUE(read_all("logs/rotating-log.txt").contains("message 0249"));
    // Skips the 8 characters of "message " and reads the four digits, so "message 0123" gives 123.
    // An empty or missing file gives 0, which fails the last check below.
    auto first_number = [](const QString& path) {
        const QByteArray line = lines_of(path).value(0);
        const int at = line.indexOf("message ");
        return line.mid(at + 8, 4).toInt();
    };
    const int n1 = first_number("logs/rotating-log.1.txt");
    const int n2 = first_number("logs/rotating-log.2.txt");
    const int n3 = first_number("logs/rotating-log.3.txt");
    EXPECT_GT(n1, n2);
    EXPECT_GT(n2, n3);
    EXPECT_GT(n3, 0); // message 0 was in a file that has been dropped
}

// Recordings in a process of their own: ended by a quit signal, and written
// below a file-size limit. The videos are read back with ffprobe.
#include "test_workdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// The helper program is expected next to the test's own executable, whatever the current folder
// is.
QString child_program() { return QCoreApplication::applicationDirPath() + "/recording_child"; }

// Collects the child's output in `out` until the line is there, and leaves what was read to the
// caller for later checks. False means that the child ended or stayed silent for two minutes; new
// output restarts that time.
bool wait_for_line(QProcess& child, QByteArray& out, const QByteArray& line)
{
    while (!out.contains(line + '\n')) {
        if (!child.waitForReadyRead(120000))
            return false;
        out += child.readAllStandardOutput();
    }
    return true;
}

// ffprobe's figure for the first video stream, empty when the file does
// not read as a video.
QString ffprobe_stream(const QString& file, const QString& entry)
{
    QProcess p;
    // Counting frames makes ffprobe decode the stream, so nb_read_frames is what can really be
    // read and not a figure from the header. The output format drops section marks and keys, which
    // leaves the bare value.
    p.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                        "stream=" + entry, "-of", "default=noprint_wrappers=1:nokey=1", file});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Gives names without the folder, and an empty list also when the folder does not exist.
QStringList files_in(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files);
}

} // namespace

TEST(RecordingProcess, QuitSignalFinishesAPlayableVideo)
{
    for (int sig : {SIGTERM, SIGINT}) {
        TestWorkdir wd;
        QProcess child;
        child.start(child_program(), {wd.path(), "signal"});
        QByteArray out;
        // The signal may go out only after the child has reported that it records; earlier it
        // could meet a process that is still starting.
        ASSERT_TRUE(wait_for_line(child, out, "recording")) << sig << child.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(pid_t(child.processId()), sig), 0);
        ASSERT_TRUE(child.waitForFinished(120000));
        // The wait above stopped reading at its line, so the rest has to be fetched before
        // "closed" can be found.
        out += child.readAllStandardOutput();
        // A process killed by the signal would be reported as a crash, so a normal exit with code
        // 0 shows that the child handled it and left by itself.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << sig;
        EXPECT_EQ(child.exitCode(), 0) << sig;
        EXPECT_TRUE(out.contains("closed\n")) << sig;

        const QStringList videos = files_in(wd.file("album"), "*.mp4");
        ASSERT_EQ(videos.size(), 1) << sig;
        const QString video = wd.file("album/" + videos[0]);
        EXPECT_GE(ffprobe_stream(video, "nb_read_frames").toInt(), 10) << sig;
        EXPECT_EQ(ffprobe_stream(video, "width"), "320");
        EXPECT_GT(ffprobe_stream(video, "duration").toDouble(), 0.3) << sig;
    }
}

TEST(RecordingProcess, FileSizeLimitFailsTheRecordingAndLeavesNoVideo)
{
    TestWorkdir wd;
    QProcess child;
    // The third argument is the file-size limit, which the child meets while it records. No signal
    // is sent here: the child ends by itself.
    child.start(child_program(), {wd.path(), "fsize", "300000"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray out = child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 3) << out.toStdString() << child.readAllStandardError().toStdString();
    // The recording's end reports 0, not saved, and both the video and its thumbnail must be gone.
    EXPECT_TRUE(out.contains("ended 0\n"));
    EXPECT_TRUE(files_in(wd.file("album"), "*.mp4").isEmpty());
    EXPECT_TRUE(files_in(wd.file("album/thumbnail"), "*.jpg").isEmpty());
    QFile log(wd.file("child.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // The system's own text for a write beyond the file-size limit, which shows that the recording
    // failed for this reason and not for another.
    EXPECT_TRUE(text.contains("File too large")) << text.toStdString();
    EXPECT_TRUE(text.contains("[error] recording file write fail"));
}

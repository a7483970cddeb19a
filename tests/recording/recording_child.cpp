// A process that records as the application does, for the tests that need
// a process of its own: recording_child <folder> signal | fsize <bytes>.
// "signal": records until a quit signal ends its event loop.
// "fsize": records below a file-size limit until the recording ends itself.
// Prints "recording" once frames are being written and "ended <0|1>" when
// the recording has told its result.
#include "logger.h"
#include "quit_signals.h"
#include "recording.h"

#include <QCoreApplication>
#include <QImage>
#include <QTime>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

// Noise compresses badly: the file grows by tens of kilobytes a frame.
QImage noise_frame(int w, int h, uint32_t& seed)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* row = img.scanLine(y);
        for (int x = 0; x < 3 * w; ++x)
            row[x] = uchar((seed = seed * 1664525u + 1013904223u) >> 24);
    }
    return img;
}

void say(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 64;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QByteArray mode = argv[2];
    install_quit_signals(&app);
    Logger::instance().initBasic(folder + QStringLiteral("/child.log"), QStringLiteral("child"));
    int result = 0;
    {
        Recording rec;
        rec.setResolution(320, 240);
        rec.setFps(25);
        rec.setMaxTime(QTime(1, 0, 0));
        rec.setPath(folder + QStringLiteral("/album"));
        if (mode == "fsize" && argc > 3) {
            const rlim_t limit = rlim_t(std::strtoull(argv[3], nullptr, 10));
            const rlimit bytes{limit, limit};
            setrlimit(RLIMIT_FSIZE, &bytes);
        }
        QObject::connect(&rec, &Recording::sig_recording_ended, &app, [&](bool saved) {
            say(saved ? "ended 1" : "ended 0");
            result = saved ? 0 : 3;
            QCoreApplication::exit(result);
        });
        if (!rec.setRecord(true)) {
            say("refused");
            return 2;
        }
        uint32_t seed = 1;
        int fed = 0;
        QTimer feed;
        QObject::connect(&feed, &QTimer::timeout, &app, [&] {
            rec.addFrame(noise_frame(320, 240, seed));
            if (++fed == 10)
                say("recording");
        });
        feed.start(40);
        result = app.exec();
    }
    say("closed");
    return result;
}

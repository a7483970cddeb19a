/*
 * Sets up and tears down the central module and carries its messages to the interface. The
 * constructor starts the log, wires signals to slots and creates the image objects; qml_init()
 * later stores the engine and sends the current language. Answers go out through reply(), and
 * delay() lets a handler wait while events are still served.
 */
#include "centermodule.h"

#include "log_both.h"
#include "logger.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>

CenterModule::CenterModule() : QObject(nullptr)
{
    Logger::instance().initRotating(5242880, 3, QStringLiteral("logs/rotating-log.txt"), QStringLiteral("rotate"));
    log_both("debug", "init application");

    connect_signals();
    connect(&polling_thread, &PollingFrameThread::sig_get_frames_fail, this, &CenterModule::camera_lost);
    app = nullptr;
    resources.load_translation();
    cmd_thread.start(QThread::InheritPriority);

    display_area = new ShowImage(nullptr);
    thumbnail_area = new ShowImage(nullptr);
    thumbnail_video = new ShowImage(nullptr);
    picture_in_picture = new ShowImage(nullptr);
}

CenterModule::~CenterModule()
{
    if (polling_thread.isRunning()) {
        // Frames are cut off first, then the thread is waited for, because a QThread must not be
        // destroyed while it runs.
        disconnect(&polling_thread, &PollingFrameThread::sig_one_frame_got, this, &CenterModule::get_frame);
        polling_thread.set_running(false);
        polling_thread.quit();
        polling_thread.wait();
    }
    delete display_area;
    delete thumbnail_area;
    delete thumbnail_video;
    delete picture_in_picture;
    unpacker.release(&picture_record);

    log_both("debug", "destruct application");
}

void CenterModule::set_application(QApplication* application) { app = application; }

void CenterModule::qml_init(QQmlApplicationEngine* qml_engine)
{
    qDebug() << "qml_init";
    engine = qml_engine;
    reply(UiInteration::UI_SYS_SIG_SWITCH_LANG, resources.current_language());
}

void CenterModule::connect_signals()
{
    // The constructor already calls this; a second call would add the connections again and
    // deliver each message twice.
    connect(&interation, &UiInteration::sig_from_ui_to_center, this, &CenterModule::slot_recieve_from_ui_interation);
    connect(this, &CenterModule::sig_to_ui_interation, &interation, &UiInteration::slot_to_ui_interation);
    connect(&downloader, &HttpManager::sig_download_process, this, &CenterModule::forward_download_progress);
    connect(&recording, &Recording::sig_recording_ended, this, &CenterModule::recording_ended);
}

void CenterModule::forward_download_progress(QVariant progress)
{
    reply(UiInteration::UI_SYS_SIG_UPGRADE, progress);
}

void CenterModule::delay(int ms)
{
    // Monotonic: a wait is never cut short or stretched by a clock change.
    QDeadlineTimer end(ms);
    while (!end.hasExpired()) {
        // Other slots can run inside this wait, so a caller must not assume that members it read
        // earlier are unchanged.
        const qint64 left = end.remainingTime();
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(qMin<qint64>(left, 100)));
    }
}

void CenterModule::reply(UiInteration::UiSigType_e type, const QVariant& data)
{
    // Calls the slot directly instead of emitting sig_to_ui_interation, so it has finished when
    // this returns.
    interation.slot_to_ui_interation(type, data);
}

// System actions of the central module: language switch, user manual, codec
// and application installers, firmware upgrade.
#include "centermodule.h"

#include "logger.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QQmlApplicationEngine>

namespace {

// Both the download target and the name that the finished download is checked against and flashed
// from, so these uses must keep sharing one constant.
const QString firmware_file = QStringLiteral("./fw.bin");
const QString manual_file = QStringLiteral("user_manual.pdf");
const QString codec_installer = QStringLiteral("./dependency/drivers/codec/K-Lite_Codec_Pack_1755_Basic.exe");

// The comparison is exact and case-sensitive against each language's own name in UTF-8, so a
// translated or differently cased name counts as unknown.
bool known_language(const QString& name)
{
    for (const auto& l : Resources::languages)
        if (name == QString::fromUtf8(l.own_name))
            return true;
    return false;
}

} // namespace

// Reached through dev_interation, which passes on just the types it lists. A case added here stays
// without effect until its type is added there as well.
void CenterModule::dispatch_system(int type, QVariant data)
{
    switch (type) {
    case UiInteration::UI_SYS_SIG_SWITCH_LANG:
        switch_language(data.toString());
        break;
    case UiInteration::UI_SYS_SIG_UPGRADE:
        write_log("debug", "UI_SYS_SIG_UPGRADE: %s", data.toString().toUtf8().constData());
        // No installer can be checked and started here: nothing is downloaded.
        write_log("error", "UI_SYS_SIG_UPGRADE application installers are not supported on this platform");
        reply(UiInteration::UI_SIG_COMMON_TOAST,
              tr("Application upgrade is not supported here: update with the package manager"));
        break;
    case UiInteration::UI_SYS_SIG_USER_MANUAL:
        open_user_manual();
        break;
    case UiInteration::UI_SYS_SIG_INSTALL_CODEC:
        qDebug() << "UI_SYS_SIG_INSTALL_CODEC install codec:" << codec_installer;
        write_log("debug", "UI_SYS_SIG_INSTALL_CODEC install codec: %s", codec_installer.toUtf8().constData());
        write_log("error", "UI_SYS_SIG_INSTALL_CODEC codec installers are not supported on this platform");
        reply(UiInteration::UI_SIG_COMMON_TOAST,
              tr("Install the codecs with the package manager: gstreamer1.0-plugins-good, gstreamer1.0-libav"));
        break;
    case UiInteration::UI_CMD_SIG_FW_UPGRADE:
        start_firmware_upgrade(data.toString());
        break;
    default:
        break;
    }
}

// Stores the choice, then tries to start a second instance and leave this one. The order matters:
// the new process can find the language only if it was written before the start.
void CenterModule::switch_language(const QString& name)
{
    // Refused names leave the stored setting untouched and get no reply, only a log entry.
    if (!known_language(name)) {
        write_log("error", "UI_SYS_SIG_SWITCH_LANG unknown language refused");
        return;
    }
    settings.set_value(QStringLiteral("Lang"), QStringLiteral("CurLanguage"), name);
    // The new instance gets this one's arguments, without the program path.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (launcher.start_detached(QCoreApplication::applicationFilePath(), arguments)) {
        // exit() merely asks the event loop to end and returns, so the translation is reloaded
        // below in both cases. On success that is short-lived; on failure it is what switches the
        // running interface.
        QCoreApplication::exit(0);
    } else {
        // Without a new instance this one stays, in the new language.
        write_log("error", "UI_SYS_SIG_SWITCH_LANG restart failed, language switched in place");
    }
    resources.load_translation();
    // The engine may be absent, in which case the new translation is loaded but no QML text is
    // refreshed.
    if (engine)
        engine->retranslate();
    qDebug() << "switch language to" << name;
}

void CenterModule::open_user_manual()
{
    // The manual is unpacked from the resources on first use, because an outside viewer cannot
    // read a ":/" path. A file already present is opened as it is and not replaced, even if the
    // embedded manual differs.
    if (!QFile::exists(manual_file) && !QFile::copy(QStringLiteral(":/user_manual.pdf"), manual_file)) {
        write_log("error", "UI_SYS_SIG_USER_MANUAL copy of the user manual failed");
        return;
    }
    // The name is relative to the working directory, and a file URL for another program has to
    // carry the absolute path.
    if (!launcher.open_url(QUrl::fromLocalFile(QFileInfo(manual_file).absoluteFilePath())))
        write_log("error", "UI_SYS_SIG_USER_MANUAL no viewer opened the user manual");
}

void CenterModule::upgrage(QString file, bool ok)
{
    write_log("debug", "CenterModule::upgrage software");
    // The downloader is shared with the firmware upgrade. A connection left in place would run
    // this slot at the end of a later firmware download too.
    disconnect(&downloader, &HttpManager::sig_finished, this, &CenterModule::upgrage);
    // There is no publisher-signature check here: a downloaded installer is
    // never started.
    write_log("error", "CenterModule::upgrage installer %s (download %s) not started: not supported on this platform",
              file.toUtf8().constData(), ok ? "complete" : "failed");
    reply(UiInteration::UI_SIG_COMMON_TOAST,
          tr("Application upgrade is not supported here: update with the package manager"));
}

// True means the message has been answered here and must not be dispatched. When idle, everything
// passes; during an upgrade just the listed types are held back, and all others still go through.
bool CenterModule::refused_during_upgrade(int type)
{
    if (fw_upgrade_state == fw_upgrade_idle)
        return false;
    switch (type) {
    case UiInteration::UI_DEV_SIG_SCAN:
    // No false reply for a second upgrade request: the interface would take it for the final
    // result of the upgrade that is still running. Scan likewise gets only the toast.
    case UiInteration::UI_CMD_SIG_FW_UPGRADE:
        break;
    case UiInteration::UI_DEV_SIG_SEL:
    case UiInteration::UI_DEV_SIG_STOP:
    case UiInteration::UI_SIG_OPEN_FILE:
        // These types get false under their own type in addition to the toast below.
        reply(UiInteration::UiSigType_e(type), false);
        break;
    default:
        return false;
    }
    write_log("error", "CenterModule message %d refused: a firmware upgrade is running", type);
    reply(UiInteration::UI_SIG_COMMON_TOAST, tr("Firmware upgrade in progress, please wait"));
    return true;
}

// First half of the upgrade: check, stop the stream, start the download. The second half,
// upgrage_firmware, runs when the downloader reports its end; until then the state stays non-idle
// and refused_during_upgrade holds back conflicting messages.
void CenterModule::start_firmware_upgrade(const QString& url)
{
    // Only the final result is answered: a false answer now, or one answer
    // when the flashing has ended.
    if (!trans.is_connected()) {
        write_log("error", "UI_CMD_SIG_FW_UPGRADE no camera connected");
        reply(UiInteration::UI_CMD_SIG_FW_UPGRADE, false);
        return;
    }
    if (!firmware_url_acceptable(url)) {
        write_log("error", "UI_CMD_SIG_FW_UPGRADE refused: not an https address");
        reply(UiInteration::UI_CMD_SIG_FW_UPGRADE, false);
        return;
    }
    preview_stop();
    // A stream that fails to stop is logged but does not end the upgrade.
    if (!trans.stream_stop())
        write_log("error", "UI_CMD_SIG_FW_UPGRADE trans.stream_stop failed");
    write_log("debug", "UI_CMD_SIG_FW_UPGRADE: %s", url.toUtf8().constData());
    // The finish signal carries only file and outcome, so the address is kept here for the check
    // in upgrage_firmware.
    fw_upgrade_url = url;
    fw_upgrade_state = fw_upgrade_downloading;
    // Connected before the download starts, so that an early finish is not missed. The unique
    // connection keeps the slot from running twice for one signal.
    connect(&downloader, &HttpManager::sig_finished, this, &CenterModule::upgrage_firmware, Qt::UniqueConnection);
    if (!downloader.download_file(url, firmware_file)) {
        // A download that did not start will not finish either, so connection and state are undone
        // here. With the state left at downloading, every later upgrade request would be refused.
        disconnect(&downloader, &HttpManager::sig_finished, this, &CenterModule::upgrage_firmware);
        fw_upgrade_state = fw_upgrade_idle;
        write_log("error", "UI_CMD_SIG_FW_UPGRADE download refused");
        reply(UiInteration::UI_CMD_SIG_FW_UPGRADE, false);
    }
}

// Second half of the upgrade: gathers what is known of the download, flashes only when
// firmware_download_fault finds nothing, and sends the single final answer whichever way it went.
void CenterModule::upgrage_firmware(QString file, bool ok)
{
    write_log("debug", "CenterModule::upgrage_firmware");
    disconnect(&downloader, &HttpManager::sig_finished, this, &CenterModule::upgrage_firmware);
    firmware_download_t download;
    download.url = fw_upgrade_url;
    download.file = file;
    download.completed = ok;
    download.http_status = downloader.last_status();
    download.content_length = downloader.last_content_length();
    // The size is taken from the file on disk, not from the downloader, so that a truncated or
    // missing file shows up against Content-Length.
    const QFileInfo info(firmware_file);
    download.file_size = info.exists() ? info.size() : -1;
    const QString fault = firmware_download_fault(download, firmware_file);

    bool flashed = false;
    if (!fault.isEmpty()) {
        write_log("error", "CenterModule::upgrage_firmware not flashed: %s", fault.toUtf8().constData());
    } else {
        fw_upgrade_state = fw_upgrade_flashing;
        flashed = cmd_thread.do_cmd(CMD_UPDATE_FW, firmware_file);
        if (!flashed)
            write_log("error", "CenterModule::upgrage_firmware error");
    }
    // Back to idle before the reply, so that a request sent in response to the result is not
    // refused. Both the fault and the flashing path pass here.
    fw_upgrade_state = fw_upgrade_idle;
    reply(UiInteration::UI_CMD_SIG_FW_UPGRADE, flashed);
}

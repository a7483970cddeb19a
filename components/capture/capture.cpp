/*
 * Saves pictures one at a time into the album folder and carries out the album's file actions.
 * start() arms a capture and starts the timer; save_capture() then writes the image last given to
 * set_image(), hands the file to the packer and disarms. While shots remain, a timer tick arms the
 * next one, and the last shot stops the timer and emits the finished signal. Removing and renaming
 * first resolve their names through in_album(), which rejects what lies outside the album.
 */
#include "capture.h"

#include "log_both.h"
#include "logger.h"
#include "thpix_packer.h"

#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace {

// Writes the image as a JPEG of quality 100; a failed write leaves no file
// (and an existing one unchanged).
bool save_jpeg(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    // QSaveFile writes to a temporary file, and commit() renames it into place only after the
    // whole image was encoded.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "JPG", 100) && file.commit();
}

} // namespace

Capture::Capture() : QObject(nullptr)
{
    connect(&timer, &QTimer::timeout, this, &Capture::on_timer);
    ensure_album();
}

bool Capture::ensure_album()
{
    return QDir(album).exists() || QDir().mkpath(album);
}

QString Capture::album_path()
{
    if (!ensure_album()) {
        log_both("error", "create album folder FAILED!");
        return QString();
    }
    return QDir(album).absolutePath();
}

bool Capture::set_album(const QString& path)
{
    album = path;
    ensure_album();
    return true;
}

void Capture::set_image(const QImage& grab) { image = grab; }

void Capture::start(bool on)
{
    if (!on) {
        timer.stop();
        return;
    }
    remaining = count;
    armed = true;
    // The first shot is already armed here, so the timer serves only the later ones. An interval
    // of 0 becomes 1 ms, as a zero QTimer would fire on each pass of the event loop.
    timer.start(interval > 0 ? interval : 1);
}

void Capture::on_timer()
{
    // A tick that finds the previous shot still armed changes nothing, so late frames don't pile
    // up shots.
    if (remaining > 0 && timer.isActive())
        armed = true;
}

bool Capture::is_armed() const { return armed && remaining > 0; }

bool Capture::cancel()
{
    // Read before disarm() clears both. A running timer counts as waiting even between two shots,
    // when nothing is armed.
    const bool waiting = is_armed() || timer.isActive();
    disarm();
    return waiting;
}

void Capture::disarm()
{
    timer.stop();
    armed = false;
}

bool Capture::save_capture(ThpixPacker& packer)
{
    // Having no shot armed is not a failure, so this can be called for frames nobody asked to
    // keep.
    if (!armed)
        return true;
    if (!ensure_album()) {
        log_both("error", "can't save photo!");
        disarm();
        return false;
    }
    const QString name = QStringLiteral("Cap_") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz")) + QStringLiteral(".jpg");
    const QString file = QDir(album).absoluteFilePath(name);
    if (!save_jpeg(image, file)) {
        log_both("error", "cap_photo save fail!");
        disarm();
        return false;
    }
    const int packed = packer.pack(file);
    // Runs before the result is tested, so a failed pack releases the packer's data too.
    packer.free_data();
    if (packed != 0) {
        // The grab stays as a plain JPEG, but the capture is not reported as made.
        write_log("error", "Capture::save_capture pack failed: %d", packed);
        disarm();
        return false;
    }
    last_capture = file;
    if (--remaining <= 0) {
        timer.stop();
        emit sig_capture_finished();
    }
    armed = false;
    return true;
}

// A failed save leaves `remaining` as it was, so it isn't counted: a count of 5 with 3 remaining
// gives 2.
int Capture::captured_count() const { return count - remaining; }

bool Capture::save_image(const QImage& picture, const QString& path)
{
    if (!save_jpeg(picture, path)) {
        log_both("error", "cap_photo save fail!");
        return false;
    }
    return true;
}

// The absolute path of `name` when it lies inside the album folder, else empty.
QString Capture::in_album(const QString& name) const
{
    const QString root = QDir(album).canonicalPath();
    if (root.isEmpty() || name.isEmpty())
        return QString();
    const QFileInfo info(QDir(root), name);
    // Only the folder part is made canonical, which resolves links and ".." in it while the file
    // itself need not exist, as for a rename target. The added slash keeps "/data/album2" from
    // passing as a folder inside "/data/album".
    const QString parent = info.absoluteDir().canonicalPath();
    if (parent.isEmpty() || !(parent == root || parent.startsWith(root + QLatin1Char('/'))))
        return QString();
    return parent + QLatin1Char('/') + info.fileName();
}

bool Capture::remove_files(const QStringList& names)
{
    bool all = true;
    for (const QString& name : names) {
        const QString path = in_album(name);
        // `all` stands last in the chain, so an earlier failure doesn't keep the remaining files
        // from being removed.
        all = !path.isEmpty() && QFileInfo(path).isFile() && QFile::remove(path) && all;
    }
    qDebug() << "remove:" << names << all;
    return all;
}

bool Capture::rename_file(const QString& from, const QString& to)
{
    const QString source = in_album(from);
    const QString target = in_album(to);
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isFile())
        return false;
    // QFile::rename returns false when the target exists instead of overwriting it.
    return QFile::rename(source, target);
}

bool Capture::open_file(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    // The suffix was lower-cased, so "A.JPG" passes. A path that doesn't exist is neither folder
    // nor file and is refused.
    if (!info.isDir() && !(info.isFile() && (suffix == "jpg" || suffix == "mp4"))) {
        write_log("error", "Capture::open_file refused: %s", path.toUtf8().constData());
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool Capture::set_interval(float seconds)
{
    if (seconds < 0)
        return false;
    // Cut to whole milliseconds, 0.5 becoming 500. A running timer keeps its old interval until
    // the next start().
    interval = int(seconds * 1000);
    return true;
}

bool Capture::set_count(int n)
{
    if (n <= 0)
        return false;
    count = n;
    return true;
}

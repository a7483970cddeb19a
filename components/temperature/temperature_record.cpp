/*
 * Turns one labelled, flat list of numbers into a temperature workbook. save_temp_record checks
 * the input, makes sure the record folder exists, groups the numbers into samples and hands them
 * over with translated headers and local start and end times. Each failure is logged and answered
 * with false.
 */
#include "logger.h"
#include "record_name.h"
#include "temp_workbook.h"
#include "temperature.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>

namespace temperature_namespace {

namespace {

// The path is relative, so the process's current directory decides where records go; record_dir
// resolves it against the same directory.
const char* const record_folder = "./record";

QString local_time_text(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

bool Temperature::save_temp_record(const QVariantMap& record)
{
    // An empty map has no first entry, so this test must come before constBegin is dereferenced.
    if (record.isEmpty()) {
        write_log("error", "Temperature::save_temp_record empty record");
        return false;
    }
    // Only the first entry is saved; QMap sorts by key, so that is the one with the smallest key.
    const QString label = record.constBegin().key();
    const QVariantList values = record.constBegin().value().toList();
    // At least four values make one full sample, which first() and last() below rely on.
    if (values.size() <= 3) {
        write_log("error", "Temperature::save_temp_record %d values are too few", int(values.size()));
        return false;
    }

    QDir dir(QString::fromLatin1(record_folder));
    if (!dir.exists()) {
        qDebug() << "dir not exist";
        const bool created = QDir().mkpath(QString::fromLatin1(record_folder));
        qDebug() << "create directory result" << created;
        if (!created) {
            write_log("error", "Temperature::save_temp_record cannot create %s", record_folder);
            return false;
        }
    }
    const QString file_name = record_file_name(label, QDateTime::currentDateTime());
    qDebug() << file_name;

    TempWorkbook_t book;
    book.time_header = tr("Time");
    book.lowest_header = tr("Lowest temperature");
    book.highest_header = tr("Highest temperature");
    book.average_header = tr("Average temperature");
    // Integer division drops an incomplete tail: 10 values give 2 samples and the last 2 values
    // are ignored.
    const int n = values.size() / 4;
    book.samples.reserve(n);
    // The fourth value of each group is the sample's time in epoch seconds.
    for (int i = 0; i < n; ++i)
        book.samples.append({values[4 * i].toFloat(), values[4 * i + 1].toFloat(), values[4 * i + 2].toFloat(),
                             qint64(values[4 * i + 3].toDouble())});
    book.start_text = QString(tr("Start time:") + "%1").arg(local_time_text(book.samples.first().time));
    book.end_text = QString(tr("End time:") + "%1").arg(local_time_text(book.samples.last().time));
    book.unit_text = tr("Unit:") + unit;

    if (!write_temp_workbook(file_name, book)) {
        write_log("error", "Temperature::save_temp_record cannot write %s", file_name.toUtf8().constData());
        return false;
    }
    return true;
}

QString Temperature::record_dir() const
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromLatin1(record_folder)));
}

} // namespace temperature_namespace

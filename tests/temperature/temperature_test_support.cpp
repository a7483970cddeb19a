/*
 * Serves the temperature tests with files, log lines and workbook contents, mostly through paths
 * relative to the current directory. The built tables come from a directory fixed at compile time
 * instead. Logging has to be started with log_to_current_dir before logged_lines or logged_count
 * can find new lines. A file that cannot be opened for reading yields an empty result, not an
 * error.
 */
#include "temperature_test_support.h"

#include "logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>

QByteArray built_table_bytes(const char* file_name)
{
    QFile f(QStringLiteral(ZENTIQ_WORKDIR "/tau_bin/") + QString::fromLatin1(file_name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::vector<uint16_t> built_table(const char* file_name)
{
    const QByteArray bytes = built_table_bytes(file_name);
    // Whole words only: an odd last byte is dropped, so 5 bytes give 2 values.
    std::vector<uint16_t> words(size_t(bytes.size()) / 2);
    std::memcpy(words.data(), bytes.constData(), words.size() * 2);
    return words;
}

void write_file(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void log_to_current_dir()
{
    Logger::instance().initRotating(5242880, 3, QStringLiteral("logs/rotating-log.txt"), QStringLiteral("rotate"));
}

QStringList logged_lines()
{
    QFile f(QStringLiteral("logs/rotating-log.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines;
}

int logged_count(const QString& text)
{
    int n = 0;
    // The leading space makes `text` start at a word boundary.
    for (const QString& line : logged_lines())
        if (line.endsWith(QLatin1Char(' ') + text))
            ++n;
    return n;
}

QJsonObject read_workbook(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(ZENTIQ_SOURCE_DIR "/tests/temperature/read_workbook.py"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "read_workbook.py failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

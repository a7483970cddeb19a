#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

// Routes write_log into a file of its own for the object's lifetime and
// reads the messages back.
class LogCapture
{
public:
    struct Entry {
        QString level;  // as written: "debug", "info", "warning", "error", "critical"
        QString text;
    };

    LogCapture();
    // Messages written since construction or the last clear().
    QVector<Entry> entries() const;
    int count(const QString& level, const QString& text) const;
    bool contains(const QString& level, const QString& text) const { return count(level, text) > 0; }
    // Messages containing the fragment, at any level.
    int count_containing(const QString& fragment) const;
    bool mentions(const QString& fragment) const { return count_containing(fragment) > 0; }
    // Messages equal to the text, at any level.
    int count_text(const QString& text) const;
    // The texts of entries().
    QStringList messages() const;
    void clear();

private:
    QByteArray read() const;
    QTemporaryDir dir;
    QString path;
    qint64 start = 0;
};

// Runs `run`, stores what it wrote to the console log in `log` (the
// logger's "default" target writes to standard output until a file logger
// is chosen) and returns its result. Keep assertions outside `run`: their
// messages would be captured too.
template <typename Run>
auto with_log(std::string& log, Run&& run) -> decltype(run())
{
    testing::internal::CaptureStdout();
    if constexpr (std::is_void_v<decltype(run())>) {
        run();
        log = testing::internal::GetCapturedStdout();
    } else {
        auto result = run();
        log = testing::internal::GetCapturedStdout();
        return result;
    }
}

// True when `log` holds `text` logged at `level` ("warning", "error", ...).
inline bool logged(const std::string& log, const std::string& level, const std::string& text)
{
    return log.find("[" + level + "] " + text) != std::string::npos;
}

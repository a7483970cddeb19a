#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <mutex>

namespace spdlog { class logger; }

// Process-wide logger over spdlog. Until initRotating (or another init) is
// called, messages go to the coloured console logger "default".
class Logger : public QObject
{
    Q_OBJECT
public:
    static Logger& instance();

    void initRotating(int max_size, int max_files, const QString& file, const QString& name);
    void initBasic(const QString& file, const QString& name);
    void initDaily(int hour, int minute, const QString& file, const QString& name);
    void setLevel(int level);
    void setPattern(const char* pattern);

    void debug(const char* text);
    void info(const char* text);
    void warn(const char* text);
    void error(const char* text);
    void critical(const char* text);

private:
    Logger();
    ~Logger() override;
    std::shared_ptr<spdlog::logger> current() const;
    void make_current(const std::string& name);
    void write(int level, const char* text);

    mutable std::mutex lock;
    std::shared_ptr<spdlog::logger> logger;
};

// The one logging function: printf-style, level "debug", "info", "warn",
// "error" or "critical" (any other level writes nothing); at most 1023
// characters of formatted text.
void write_log(const QString& level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Suffix of the argument checks: "\n[file:line/Class::method]".
#define ZQ_LOG_WHERE_FMT "\n[%s:%d/%s]"
#define ZQ_LOG_WHERE(func) __FILE__, __LINE__, func

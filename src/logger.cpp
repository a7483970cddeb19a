/*
 * Routes the program's log text to one current spdlog logger. The single Logger starts with a
 * console logger, and each init method creates another logger and makes it current. write_log
 * formats the text and picks the method for the level; the text then goes through write, which
 * takes a copy of the current logger under the mutex. Logging can thus go on in one thread while
 * another switches the logger.
 */
#include "logger.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/daily_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdarg>
#include <cstdio>

namespace {

const char* const kLineEnd = "\r\n";

void set_line_format(spdlog::logger& l, const std::string& pattern = "%+")
{
    // "%+" is spdlog's default layout; the formatter is built by hand to get the CRLF line end.
    l.set_formatter(std::make_unique<spdlog::pattern_formatter>(
        pattern, spdlog::pattern_time_type::local, kLineEnd));
}

// Creates a logger through `make`, replacing a registered one of the same name.
template <typename Make>
std::shared_ptr<spdlog::logger> create_logger(const std::string& name, Make make)
{
    try {
        // spdlog throws when a name is registered twice, so the old entry goes first. If creation
        // then fails, the current logger still holds its own reference and keeps working.
        spdlog::drop(name);
        auto l = make();
        // Each new logger starts at trace, whatever setLevel chose before, so setLevel has to be
        // called after the init methods.
        l->set_level(spdlog::level::trace);
        set_line_format(*l);
        return l;
    } catch (const spdlog::spdlog_ex& e) {
        std::fprintf(stderr, "Logger: cannot create logger %s: %s\n", name.c_str(), e.what());
        return nullptr;
    }
}

} // namespace

Logger::Logger() : QObject(nullptr)
{
    spdlog::set_level(spdlog::level::trace);
    auto console = create_logger("default", [] {
        return spdlog::stdout_color_mt("default", spdlog::color_mode::automatic);
    });
    (void)console;
    make_current("default");
}

Logger::~Logger() = default;

Logger& Logger::instance()
{
    static Logger the_logger;
    return the_logger;
}

void Logger::make_current(const std::string& name)
{
    // An unknown name leaves the current logger in place.
    auto l = spdlog::get(name);
    if (!l)
        return;
    std::lock_guard<std::mutex> guard(lock);
    logger = l;
}

std::shared_ptr<spdlog::logger> Logger::current() const
{
    // Returned by value: the caller's reference keeps the logger alive even if it is replaced
    // during a write.
    std::lock_guard<std::mutex> guard(lock);
    return logger;
}

void Logger::initRotating(int max_size, int max_files, const QString& file, const QString& name)
{
    const std::string n = name.toStdString();
    const std::string f = file.toStdString();
    // max_size is in bytes per file. When the file cannot be opened, the result is null and the
    // previous logger stays current.
    if (create_logger(n, [&] { return spdlog::rotating_logger_mt(n, f, size_t(max_size), size_t(max_files)); }))
        make_current(n);
}

void Logger::initBasic(const QString& file, const QString& name)
{
    const std::string n = name.toStdString();
    const std::string f = file.toStdString();
    // false means an existing file is appended to, not truncated.
    if (create_logger(n, [&] { return spdlog::basic_logger_mt(n, f, false); }))
        make_current(n);
}

void Logger::initDaily(int hour, int minute, const QString& file, const QString& name)
{
    const std::string n = name.toStdString();
    const std::string f = file.toStdString();
    // A new file is begun each day at hour:minute; a time out of range makes spdlog throw, which
    // again leaves the previous logger current.
    if (create_logger(n, [&] { return spdlog::daily_logger_mt(n, f, hour, minute); }))
        make_current(n);
}

void Logger::setLevel(int level)
{
    // spdlog counts from 0 (trace) to 5 (critical): 2 lets info and above through, while -1 or 6
    // silences all registered loggers.
    if (level >= 0 && level <= 5)
        spdlog::set_level(static_cast<spdlog::level::level_enum>(level));
    else
        spdlog::set_level(spdlog::level::off);
}

void Logger::setPattern(const char* pattern)
{
    // Affects the current logger alone; one created later starts with "%+" again.
    if (auto l = current())
        set_line_format(*l, pattern ? pattern : "%+");
}

void Logger::write(int level, const char* text)
{
    auto l = current();
    if (!l || !text)
        return;
    // Passed as a string view, so braces in the text are not read as format fields.
    l->log(spdlog::source_loc{}, static_cast<spdlog::level::level_enum>(level), spdlog::string_view_t(text));
    // Flushed per message, so the last lines before a crash reach the file, at the price of a
    // write each time.
    l->flush();
}

void Logger::debug(const char* text) { write(spdlog::level::debug, text); }
void Logger::info(const char* text) { write(spdlog::level::info, text); }
void Logger::warn(const char* text) { write(spdlog::level::warn, text); }
void Logger::error(const char* text) { write(spdlog::level::err, text); }
void Logger::critical(const char* text) { write(spdlog::level::critical, text); }

void write_log(const QString& level, const char* format, ...)
{
    char buffer[1024] = {};
    va_list args;
    va_start(args, format);
    // Text beyond 1023 characters is cut off, and the buffer stays terminated.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);

    using Op = void (Logger::*)(const char*);
    static const struct { const char* name; Op op; } levels[] = {
        {"debug", &Logger::debug}, {"info", &Logger::info}, {"warn", &Logger::warn},
        {"error", &Logger::error}, {"critical", &Logger::critical},
    };
    // Names must match exactly: "Warn" or "warning" finds no entry, and the message is dropped
    // without notice.
    for (const auto& l : levels) {
        if (level == QLatin1String(l.name)) {
            (Logger::instance().*l.op)(buffer);
            return;
        }
    }
}

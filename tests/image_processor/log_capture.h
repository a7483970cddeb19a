#pragma once

#include <gtest/gtest.h>

#include <string>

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

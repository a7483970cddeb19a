#pragma once

#include <gtest/gtest.h>

#include <string>

// What `run` writes to the console log (the logger's "default" target
// writes to standard output until a file logger is chosen).
template <typename Run>
std::string console_log_of(Run&& run)
{
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
}

// True when `log` holds `text` logged at `level` ("warning", "error", ...).
inline bool logged(const std::string& log, const std::string& level, const std::string& text)
{
    return log.find("[" + level + "] " + text) != std::string::npos;
}

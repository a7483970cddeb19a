// Which finished downloads may be flashed, and the function-configuration check.
#include "firmware_download.h"
#include "function_config.h"
#include "log_capture.h"
#include "test_workdir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A download that passes each check. The fault cases start from it and spoil one property at a
// time, so a refusal can be traced to that property.
firmware_download_t good()
{
    firmware_download_t d;
    d.url = "https://updates.example/fw.bin";
    d.file = "./fw.bin";
    d.completed = true;
    d.http_status = 200;
    d.content_length = 4096;
    d.file_size = 4096;
    return d;
}

} // namespace

TEST(FirmwareDownload, OnlyACompleteHttpsDownloadOfTheExpectedFileIsFlashed)
{
    EXPECT_TRUE(firmware_download_fault(good(), "./fw.bin").isEmpty());

    struct Case {
        const char* name;
        void (*change)(firmware_download_t&);
    };
    // "short" is one byte under the announced 4096. "empty" and "too large" change both lengths
    // together, so the sizes still agree and only the size limits can refuse them. The lambdas
    // capture nothing, which lets them convert to the plain function pointer in Case.
    const Case faults[] = {
        {"http", [](firmware_download_t& d) { d.url = "http://updates.example/fw.bin"; }},
        {"no scheme", [](firmware_download_t& d) { d.url = "updates.example/fw.bin"; }},
        {"no host", [](firmware_download_t& d) { d.url = "https:///fw.bin"; }},
        {"other file", [](firmware_download_t& d) { d.file = "./setup.exe"; }},
        {"failed", [](firmware_download_t& d) { d.completed = false; }},
        {"status 203", [](firmware_download_t& d) { d.http_status = 203; }},
        {"no length", [](firmware_download_t& d) { d.content_length = -1; }},
        {"short", [](firmware_download_t& d) { d.file_size = 4095; }},
        {"missing file", [](firmware_download_t& d) { d.file_size = -1; }},
        {"empty", [](firmware_download_t& d) { d.content_length = d.file_size = 0; }},
        {"too large", [](firmware_download_t& d) { d.content_length = d.file_size = firmware_max_bytes + 1; }},
    };
    for (const Case& c : faults) {
        firmware_download_t d = good();
        c.change(d);
        EXPECT_FALSE(firmware_download_fault(d, "./fw.bin").isEmpty()) << c.name;
    }
    // The maximum itself is still allowed; one byte more is refused above.
    firmware_download_t largest = good();
    largest.content_length = largest.file_size = firmware_max_bytes;
    EXPECT_TRUE(firmware_download_fault(largest, "./fw.bin").isEmpty());
}

TEST(FunctionConfig, ChecksTheLabelsOfTheDeviceTypesGroup)
{
    TestWorkdir workdir;
    LogCapture log;
    // The built-in path is not part of the resources.
    EXPECT_EQ(check_function_config(0x5830, "basic"), -1);
    EXPECT_TRUE(log.contains("error", "file open fail!"));

    // Returns the path so that the call can stand as the third argument. The QFile is closed on
    // return, so the text is on disk before the check opens it, and Truncate removes the rest of a
    // longer earlier text.
    auto write = [](const QByteArray& text) {
        QFile f("config.json");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return QStringLiteral("config.json");
    };
    EXPECT_EQ(check_function_config(0x5830, "basic", write("{not json")), -1);
    EXPECT_TRUE(log.contains("error", "get json fail!"));
    // The file is valid JSON but has no "dev_0x5830" entry, the key looked up for 0x5830.
    EXPECT_EQ(check_function_config(0x5830, "basic", write(R"({"dev_0x10f9": {}})")), -1);
    EXPECT_TRUE(log.contains("error", "dev_type not found!"));

    log.clear();
    // Only "teleport" is an unknown label in "basic". "nonsense" sits under "other", so a count of
    // one shows that just the requested type is checked. A known label set to false raises no
    // error.
    const QByteArray config = u8R"({"dev_0x5830": {"basic": {"截图": true, "录像": false, "AGC": true,
                                    "teleport": true}, "other": {"nonsense": true}}})";
    EXPECT_EQ(check_function_config(0x5830, "basic", write(config)), 1);
    EXPECT_EQ(log.count("error", "unknown function!"), 1);
    // A type missing from a device that does exist gives 0, not the -1 of an unusable file or
    // unknown device.
    EXPECT_EQ(check_function_config(0x5830, "missing", write(config)), 0);
}

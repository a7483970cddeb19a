// Firmware download: the image's header and checksum are checked, then the
// download takes fw_ms_per_kib per KiB, with its progress visible to tests.
#include "sim_firmware.h"

#include "sim_devices.h"
#include "sim_errors.h"
#include "sim_exports.h"

#include "devctl_abi.h"

#include <cstring>

#include <zlib.h>

namespace simcam {

uint32_t crc32(const uint8_t* data, size_t size)
{
    // The leading :: picks zlib's function, whose crc32_z variant takes a size_t length; 0 is the
    // starting value for a new checksum.
    return uint32_t(::crc32_z(0L, data, size));
}

std::vector<uint8_t> firmware_image(const uint8_t* payload, uint32_t size, uint8_t minor, uint8_t major)
{
    devctl_fw_header_t header = {};
    std::memcpy(header.magic, "ZQFW", 4);
    header.version_minor = minor;
    header.version_major = major;
    header.payload_len = size;
    header.payload_crc32 = crc32(payload, size);
    std::vector<uint8_t> image(sizeof header + size);
    std::memcpy(image.data(), &header, sizeof header);
    // An empty payload may come as a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0)
        std::memcpy(image.data() + sizeof header, payload, size);
    return image;
}

namespace devctl {

int update_fw(void* handle, const uint8_t* data, uint32_t length)
{
    Call c("basic_update_fw");
    if (c.failed)
        return c.failure_code;
    State& s = c.s;
    if (command_camera(s, handle) < 0)
        return E_NODEV;
    if (!data || length == 0)
        return E_INVAL;
    // Set before the image is checked, so a refused image also leaves its length here and the
    // progress at 0.
    s.fw_received = length;
    s.fw_progress = 0;
    devctl_fw_header_t header;
    if (length < sizeof header)
        return E_BADMSG;
    std::memcpy(&header, data, sizeof header);
    // The order matters: the stated length must equal the bytes that follow the header before the
    // checksum runs over them, or it could read past the data.
    if (std::memcmp(header.magic, "ZQFW", 4) != 0 || header.payload_len != length - sizeof header ||
        header.payload_crc32 != crc32(data + sizeof header, header.payload_len))
        return E_BADMSG;

    const Camera& camera = s.cameras[size_t(command_camera(s, handle))];
    // The settings are taken before the first wait, because the camera reference may not hold
    // afterwards.
    const int fail_at = camera.cfg.fw_fail_at_percent;
    // Started KiB count in full: 1025 bytes at 10 ms per KiB make 2 KiB, so 20000 us in all and
    // 200 us for each of the 100 steps.
    const int64_t total_us = int64_t(camera.cfg.fw_ms_per_kib) * ((int64_t(length) + 1023) / 1024) * 1000;
    for (int percent = 1; percent <= 100; ++percent) {
        // With a limit of 40 the download stops on reaching step 41 and the progress stays at 40;
        // a limit of 0 fails before the first step.
        if (fail_at >= 0 && percent > fail_at)
            return E_IO;
        if (total_us > 0) {
            const uint64_t epoch = s.epoch;
            // The wait gives up the lock, so other calls can run; a changed epoch ends it early,
            // and the handle is then checked again.
            s.changed.wait_for(c.guard, std::chrono::microseconds(total_us / 100), [&] { return s.epoch != epoch; });
        }
        if (command_camera(s, handle) < 0)
            return E_NODEV;   // unplugged or closed while flashing
        s.fw_progress = percent;
    }
    // The lock has been held since the last check in the loop, so this lookup still succeeds.
    Camera& flashed = s.cameras[size_t(command_camera(s, handle))];
    flashed.fw_version[0] = header.version_minor;
    flashed.fw_version[1] = header.version_major;
    ++flashed.fw_updates;
    return E_OK;
}

} // namespace devctl
} // namespace simcam

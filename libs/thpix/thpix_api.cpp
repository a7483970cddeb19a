// The exported calls of libthpix and the coder's own log.

#include "thpix.h"

#include "thpix_decode.h"
#include "thpix_encode.h"
#include "thpix_segments.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace {

// Minimum level shared by all calls and threads, so it is atomic. Nothing is printed until
// thpix_log_register lowers it from THPIX_LOG_OFF.
std::atomic<int> log_level{THPIX_LOG_OFF};

void coder_log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

void coder_log(int level, const char* format, ...)
{
    // Messages carry levels 0 to 3, so a minimum of THPIX_LOG_OFF (4) drops them all.
    if (level < log_level.load(std::memory_order_relaxed))
        return;
    // Indexed by level: the order must follow thpix_log_level_t, and no message may be sent at
    // THPIX_LOG_OFF, which has no entry.
    static const char* const names[] = {"debug", "info", "warn", "error"};
    char text[512];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 511 characters and stay zero-terminated.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "libthpix [%s] %s\n", names[level], text);
}

// Turns an internal verdict into the status of an exported call. The code passes through
// unchanged, and only failures are logged, so calls can end with it on every path.
Coder_Status_t report(const char* call, const thpix::Verdict& v, int level = THPIX_LOG_ERROR)
{
    if (!v.ok())
        coder_log(level, "%s: result %d: %s", call, int(v.code), v.why);
    return v.code;
}

} // namespace

extern "C" {

void thpix_log_register(thpix_log_level_t level)
{
    const int l = int(level);
    // Values outside the enum silence the log: 7 is stored as THPIX_LOG_OFF.
    log_level.store(l < THPIX_LOG_DEBUG || l > THPIX_LOG_OFF ? THPIX_LOG_OFF : l, std::memory_order_relaxed);
}

const char* thpix_coder_version(void)
{
    return "libthpix 1.0 (format generation 2)";
}

Coder_Status_t thpix_coder_get_pack_size(const Thpix_AllData_t* record, File_Info_t* file, unsigned int* size)
{
    if (!record || !file || !file->data || !size)
        return report("thpix_coder_get_pack_size", thpix::fail(THPIX_ERR_ARGUMENT, "null argument"));
    uint64_t n = 0;
    thpix::Verdict v = thpix::encoded_size(*record, file->data, file->length, thpix::kChunkMax, &n);
    // The size is counted in 64 bits and must fit the caller's unsigned int. On any failure *size
    // keeps its old value.
    if (v.ok() && n > UINT32_MAX)
        v = thpix::fail(THPIX_ERR_ARGUMENT, "picture larger than 4 GiB");
    if (v.ok()) {
        *size = static_cast<unsigned int>(n);
        coder_log(THPIX_LOG_DEBUG, "pack size %u from a JPEG of %u bytes", *size, file->length);
    }
    return report("thpix_coder_get_pack_size", v);
}

Coder_Status_t thpix_coder_pack(const Thpix_AllData_t* record, File_Info_t* file, unsigned char* out)
{
    if (!record || !file || !file->data || !out)
        return report("thpix_coder_pack", thpix::fail(THPIX_ERR_ARGUMENT, "null argument"));
    uint64_t n = 0;
    // The size is computed again because out arrives without a length. Record and file must
    // therefore be the same as in the thpix_coder_get_pack_size call that sized the buffer, or the
    // result may no longer fit it.
    thpix::Verdict v = thpix::encoded_size(*record, file->data, file->length, thpix::kChunkMax, &n);
    if (v.ok())
        v = thpix::encode(*record, file->data, file->length, thpix::kChunkMax, out, n);
    return report("thpix_coder_pack", v);
}

Coder_Status_t thpix_coder_get_image_version(const unsigned char* data, unsigned int length, int* version)
{
    if (!data || !version)
        return report("thpix_coder_get_image_version", thpix::fail(THPIX_ERR_ARGUMENT, "null argument"));
    // Callers only look at the generation; the reading calls report the fault.
    return report("thpix_coder_get_image_version", thpix::read_generation(data, length, version), THPIX_LOG_DEBUG);
}

Coder_Status_t thpix_coder_unpack_init(const unsigned char* data, unsigned int length, Thpix_AllData_t* record)
{
    if (!data || !record)
        return report("thpix_coder_unpack_init", thpix::fail(THPIX_ERR_ARGUMENT, "null argument"));
    // The record is only tested for null and is not passed on.
    return report("thpix_coder_unpack_init", thpix::check_framing(data, length));
}

Coder_Status_t thpix_coder_unpack(const unsigned char* data, unsigned int length, Thpix_AllData_t* record)
{
    if (!data || !record)
        return report("thpix_coder_unpack", thpix::fail(THPIX_ERR_ARGUMENT, "null argument"));
    const thpix::Verdict v = thpix::decode(data, length, record);
    // The record is read only after success, since a failed decode writes nothing to it.
    if (v.ok())
        coder_log(THPIX_LOG_DEBUG, "unpacked %u bytes: picture type %u, %u shapes", length,
                  unsigned(record->image_org_type), unsigned(record->temp_measure_num));
    return report("thpix_coder_unpack", v);
}

Coder_Status_t thpix_coder_unpack_release(Thpix_AllData_t* record)
{
    if (!record)
        return report("thpix_coder_unpack_release", thpix::fail(THPIX_ERR_ARGUMENT, "null argument"));
    thpix::release_record(record);
    return THPIX_OK;
}

} // extern "C"

// ThpixPacker: turning texts into the record's fixed-size fields.

#include "thpix_packer.h"

#include "logger.h"

#include <QStringList>
#include <QVector>

#include <cstring>

void ThpixPacker::write_version(const QString& text, quint8* bytes)
{
    if (text.isEmpty() || !bytes)
        return;
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok, 16);
        // A part that is no hex number becomes 0; a larger one keeps its low eight bits, so "1ff"
        // gives 0xff.
        bytes[i] = ok ? quint8(value & 0xFFu) : 0;
    }
}

// The field needs eight writable bytes and is cleared even for an empty text. Eight bytes or more
// fill it with no terminating zero, so readers must stop at eight.
void ThpixPacker::write_data(const QString& text, char* field)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > 8)
        write_log("warn", "QString length is out of range. real_len:%d" ZQ_LOG_WHERE_FMT, int(bytes.size()),
                  ZQ_LOG_WHERE("ThpixPacker::write_data"));
    std::memset(field, 0, 8);
    std::memcpy(field, bytes.constData(), size_t(qMin(8, int(bytes.size()))));
}

// Unlike write_data, an empty text leaves the buffer as it was. Otherwise at most n - 1 bytes are
// copied, which keeps a terminating zero.
void ThpixPacker::write_text(const QByteArray& text, char* buffer, int n)
{
    if (text.isEmpty() || !buffer || n <= 0)
        return;
    std::memset(buffer, 0, size_t(n));
    std::memcpy(buffer, text.constData(), size_t(qMin(n - 1, int(text.size()))));
}

namespace {

// UTF-8 bytes of one code point.
int encode_utf8(uint cp, char out[4])
{
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (cp >> 18));
    out[1] = char(0x80 | ((cp >> 12) & 0x3F));
    out[2] = char(0x80 | ((cp >> 6) & 0x3F));
    out[3] = char(0x80 | (cp & 0x3F));
    return 4;
}

} // namespace

void ThpixPacker::write_label(const QString& text, char* buffer, int n)
{
    if (!buffer || n <= 0)
        return;
    std::memset(buffer, 0, size_t(n));
    // Limits the label by characters as well as bytes: 32 bytes take at most eight characters,
    // even one-byte ones.
    const int max_chars = n / 4;
    int used = 0;
    int chars = 0;
    for (const uint cp : text.toUcs4()) {
        if (chars == max_chars)
            break;
        char bytes[4];
        const int len = encode_utf8(cp, bytes);
        // Never splits a character and keeps the terminator: with n = 32, seven four-byte
        // characters use 28 bytes and an eighth would reach 32, over the limit of 31.
        if (used + len > n - 1)
            break;
        std::memcpy(buffer + used, bytes, size_t(len));
        used += len;
        ++chars;
    }
}

// Merges into the target: empty texts and unset floats leave its fields alone.
void ThpixPacker::write_camera_info(const CameraInfo& source, camera_info_t* target)
{
    if (!target)
        return;
    write_text(source.manufacturer, target->manufacturer, sizeof target->manufacturer);
    write_text(source.desc, target->desc, sizeof target->desc);
    write_text(source.pn, target->pn, sizeof target->pn);
    write_text(source.sn, target->sn, sizeof target->sn);
    write_text(source.fw_version, target->fw_version, sizeof target->fw_version);
    if (source.aperture_value != kUnsetFloat)
        target->aperture_value = source.aperture_value;
    if (source.focal_len != kUnsetFloat)
        target->focal_len = source.focal_len;
}

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdint>

// Unset markers of the writer's settings: a setting still at its marker is
// never copied into a picture.
constexpr int32_t kUnsetInt = -2000;
constexpr float kUnsetFloat = -2000.0f;
constexpr uint8_t kUnsetByte = 255;
constexpr uint16_t kUnsetWord = 255;
constexpr uint32_t kUnsetTime = 255;

// One measurement shape as the writer keeps it.
struct PackerShape
{
    int32_t type = kUnsetInt;
    QString label;
    int32_t x1 = kUnsetInt;
    int32_t y1 = kUnsetInt;
    int32_t x2 = kUnsetInt;
    int32_t y2 = kUnsetInt;
    float dist = kUnsetFloat;
    float ems = kUnsetFloat;
    float ref_temp = kUnsetFloat;
    float max_temp = kUnsetFloat;
    float min_temp = kUnsetFloat;
    float avg_temp = kUnsetFloat;
    int32_t max_pos = 0; // x in the low 16 bits, y in the high 16 bits
    int32_t min_pos = 0;

    // Equal shapes share type, corners, label and target parameters; the
    // measured values and their positions do not count.
    bool operator==(const PackerShape& o) const
    {
        return type == o.type && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && label == o.label
            && dist == o.dist && ems == o.ems && ref_temp == o.ref_temp;
    }
};

// A camera description as the writer keeps it.
struct CameraInfo
{
    QByteArray manufacturer;
    QByteArray desc;
    QByteArray pn;
    QByteArray sn;
    QByteArray fw_version;
    float aperture_value = kUnsetFloat;
    float focal_len = kUnsetFloat;
};

// Factory temperature parameters with the four coefficients.
struct FactoryTempParams
{
    uint32_t ems = 0;
    uint32_t tau = 0;
    uint32_t ta = 0;
    uint32_t tu = 0;
    uint32_t dist = 0;
    int64_t a0 = 0;
    int64_t b0 = 0;
    int64_t a1 = 0;
    int64_t b1 = 0;
};

// One data block of the writer: its description and the writer's own copy
// of the bytes (malloc'd).
class PackerDataBlock
{
public:
    PackerDataBlock() = default;
    ~PackerDataBlock();
    PackerDataBlock(const PackerDataBlock&) = delete;
    PackerDataBlock& operator=(const PackerDataBlock&) = delete;

    // Frees the copy.
    void release();
    // Frees the copy and returns the description to the unset markers.
    void reset();
    // The writer holds bytes for this block.
    bool holds_copy() const { return data != nullptr && size != 0; }

    uint64_t size = 0;
    int32_t format = kUnsetInt;
    int32_t width = kUnsetInt;
    int32_t height = kUnsetInt;
    int32_t bit_num = kUnsetInt;
    uchar* data = nullptr;
};

#pragma once

#include "capture_settings.h"
#include "thpix.h"
#include "thpix_unpacker.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

class ThpixPacker;

// A frame of w × h with a recognisable grey ramp (and zeros after it) and
// temperatures of 20 °C plus the column, in 1/16 K.
capture_frame_t test_frame(int w, int h, int palette = 300);

QImage solid_image(int w, int h, QColor colour);

// Loads the writer as one capture does: the frame, then the fixed settings.
void load_capture(ThpixPacker& packer, const capture_frame_t& frame, const capture_camera_t& camera,
                  const Thpix_AllData_t& source);

// A source record with its own shape nodes (malloc'd), released on
// destruction.
class ShapeRecord
{
public:
    ShapeRecord();
    ~ShapeRecord();
    ShapeRecord(const ShapeRecord&) = delete;
    ShapeRecord& operator=(const ShapeRecord&) = delete;
    temp_measure_shape_info_t* add(int type, int x1, int y1, int x2, int y2, const char* label);
    Thpix_AllData_t record{};

private:
    std::vector<temp_measure_shape_info_t*> nodes;
};

// The colour of the middle of a JPEG file.
QColor centre_colour(const QString& path);

// A record read from a picture file, released on destruction.
struct ReadBack {
    explicit ReadBack(const QString& path);
    ~ReadBack();
    ReadBack(const ReadBack&) = delete;
    ReadBack& operator=(const ReadBack&) = delete;
    ThpixUnpacker reader;
    Thpix_AllData_t r{};
    int result = -1;
};

QByteArray bytes(const void* data, quint64 size);

// Checks (as test expectations) everything a capture carries besides its
// frame, orientation, palette and shapes.
void expect_fixed_settings(const Thpix_AllData_t& r, const capture_camera_t& camera);

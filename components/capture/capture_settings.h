#pragma once

#include "thpix.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class ThpixPacker;

// Factory temperature values of the camera: ambient, distance and reflected
// temperature, emissivity and transmittance, as stored (nothing reads them
// from a camera yet, so they stay zero).
struct factory_temp_values_t {
    uint16_t ambient = 0;
    uint16_t distance = 0;
    uint16_t reflected = 0;
    uint8_t emissivity = 0;
    uint8_t transmittance = 0;
};

// What a capture records of the camera besides the frame.
struct capture_camera_t {
    QString pn;
    QString sn;
    QString fw;
    uint8_t gain = 0; // 1 high, 0 low
    factory_temp_values_t factory;
};

// One displayed frame as a capture packs it: w × h pixels, the grey
// hand-off (grey pixels first, zero after them) and the temperature part.
struct capture_frame_t {
    int width = 0;
    int height = 0;
    QByteArray grey;
    QByteArray temp;
    int palette = 0;
};

// The settings every capture carries, the same in each: factory values,
// tables and status, environment, display, mixing and fusion values, the
// isotherm and colour-bar spans, the camera description, and the shapes of
// `source`.
void set_fixed_capture_settings(ThpixPacker& packer, const capture_camera_t& camera, const Thpix_AllData_t& source);

// Replaces the writer's shapes by those of the source record's list, in list
// order (at most the record's shape count).
void copy_record_shapes(ThpixPacker& packer, const Thpix_AllData_t& source);

// Picture type, temperature and infrared blocks, orientation (from `source`)
// and palette of one frame. The infrared block is declared as 2 × w × h
// bytes of "Y8": the w × h grey pixels, then zeros. The type follows the
// blocks present: infrared and temperature, or infrared alone when the
// frame carries no (or a short) temperature part. Clears the writer's
// blocks and shapes first.
void set_capture_frame(ThpixPacker& packer, const capture_frame_t& frame, const Thpix_AllData_t& source);

#pragma once

#include "packer_types.h"
#include "thpix.h"
#include "thpix_settings.h"

#include <QLibrary>
#include <QObject>
#include <QString>

// The radiometric picture reader: has the coder fill a caller's record from
// a picture file, and releases such records. It keeps nothing of a picture.
class ThpixUnpacker : public QObject
{
    Q_OBJECT
public:
    // Declared as the writer declares them, but with a numbering of its own
    // for the picture type; pictures carry the writer's numbering.
    enum picture_type_e {
        ONLY_IR = 0,
        ONLY_TEMP = 1,
        ONLY_VL = 2,
        IR_AND_TEMP = 3,
        IR_AND_VL = 4,
        TEMP_AND_VL = 5,
        IR_AND_TEMP_AND_VL = 6,
        NONE = 7
    };
    Q_ENUM(picture_type_e)
    enum display_type_e {
        DISPLAY_ONLY_IR = THPIX_DISPLAY_ONLY_IR,
        DISPLAY_ONLY_VL = THPIX_DISPLAY_ONLY_VL,
        DISPLAY_IR_AND_VL = THPIX_DISPLAY_IR_AND_VL
    };
    Q_ENUM(display_type_e)
    enum rotate_type_e {
        ROTATE_0 = THPIX_ROTATE_0,
        ROTATE_90 = THPIX_ROTATE_90,
        ROTATE_180 = THPIX_ROTATE_180,
        ROTATE_270 = THPIX_ROTATE_270
    };
    Q_ENUM(rotate_type_e)
    enum mir_flip_type_e {
        MIRFLP_ORIGIN = THPIX_MIRFLP_ORIGIN,
        MIRFLP_X = THPIX_MIRFLP_X,
        MIRFLP_Y = THPIX_MIRFLP_Y,
        MIRFLP_XY = THPIX_MIRFLP_XY
    };
    Q_ENUM(mir_flip_type_e)
    enum temp_unit_type_e {
        TEMP_UNIT_C = THPIX_TEMP_UNIT_C,
        TEMP_UNIT_K = THPIX_TEMP_UNIT_K,
        TEMP_UNIT_F = THPIX_TEMP_UNIT_F
    };
    Q_ENUM(temp_unit_type_e)
    enum temp_measure_shape_type_e {
        TM_SHAPE_POINT = THPIX_TM_SHAPE_POINT,
        TM_SHAPE_LINE = THPIX_TM_SHAPE_LINE,
        TM_SHAPE_RECTANGLE = THPIX_TM_SHAPE_RECTANGLE,
        TM_SHAPE_CIRCLE = THPIX_TM_SHAPE_CIRCLE
    };
    Q_ENUM(temp_measure_shape_type_e)

    ThpixUnpacker();
    ~ThpixUnpacker() override;

    // 0 read; -1 the file cannot be read (record untouched) or holds another
    // generation; -2 the coder refused it. A refused file leaves the record
    // released and all zero.
    int open(const QString& path, Thpix_AllData_t* record);
    // For records filled by open, or all zero.
    int release(Thpix_AllData_t* record);
    void dump_image_info();

private:
    ThpixSettings settings;
    CameraInfo ir_camera;
    CameraInfo vl_camera;
    QLibrary library;
};

// Picture, view, palette, measurement, fusion and camera-command messages of
// the central module.
#include "centermodule.h"

#include "logger.h"
#include "ui_path.h"

#include <QDebug>

namespace {

// Number of leading list entries that set_environment reads, one for each argument of
// set_default_env; further entries are ignored.
constexpr int env_values = 5;

} // namespace

// Unpacks the message's QVariant into the form each handler expects and calls it; types not listed
// here are ignored. Most handlers send their own reply, if there is one, so a new case must not
// answer a second time.
void CenterModule::dispatch_picture_commands(int type, QVariant data)
{
    switch (type) {
    case UiInteration::UI_SIG_OPEN_FILE:
        open_picture(data.toString());
        break;
    case UiInteration::UI_SIG_SAVE_FILE:
        save_picture(data.toMap());
        break;
    case UiInteration::UI_SIG_PACK_THPIX_FILE:
        pack_api_data_to_thpix(local_path_from_ui(data.toString()));
        break;
    case UiInteration::UI_SIG_IMAGE_FLIP_STATUS:
    case UiInteration::UI_SIG_IMAGE_MIRROR_STATUS:
    case UiInteration::UI_SIG_IMAGE_ROTATE_ANGLE:
    case UiInteration::UI_SIG_IMAGE_STATUS_RESET:
        // The type goes along because set_view tells the four messages apart by it; the reset
        // lands in its default branch, which zeroes flip, mirror and rotation.
        set_view(type, data);
        break;
    case UiInteration::UI_TEMP_SIG_CURVE:
        // Here the payload itself is the record and no toast follows, unlike UI_CMD_SIG_SET_CSV.
        temperature.save_temp_record(data.toMap());
        break;
    case UiInteration::UI_TEMP_SIG_SET_UNIT:
        temperature.set_unit(data.toString());
        break;
    case UiInteration::UI_CMD_SIG_FFC_MANUAL:
        run_ffc();
        break;
    case UiInteration::UI_CMD_SIG_GET_PALETTE:
        // No camera command reads the palette; the answer says so.
        write_log("error", "CenterModule::dispatch_picture_commands UI_CMD_SIG_GET_PALETTE is not supported");
        reply(UiInteration::UI_CMD_SIG_GET_PALETTE, false);
        break;
    case UiInteration::UI_CMD_SIG_SET_PALETTE:
        set_palette_from_ui(data);
        break;
    case UiInteration::UI_CMD_SIG_GET_GAIN:
        read_gain();
        break;
    case UiInteration::UI_CMD_SIG_SET_GAIN:
        set_gain(data);
        break;
    case UiInteration::UI_CMD_SIG_ENABLE_COLOR_BAR:
        enable_color_bar(data.toBool());
        break;
    case UiInteration::UI_CMD_SIG_ENABLE_ISO_COLOR:
        enable_iso_color(data.toBool());
        break;
    case UiInteration::UI_CMD_SIG_SET_COLOR_BAR_SPAN:
        set_color_bar_span(data);
        break;
    case UiInteration::UI_CMD_SIG_SET_ISO_COLOR_SPAN:
        set_iso_color_span(data);
        break;
    case UiInteration::UI_CMD_SIG_SET_TEMP_POS:
        update_measure_shapes(data.toMap());
        break;
    case UiInteration::UI_CMD_SIG_SET_ALIGN_FUSION_MODE:
        set_fusion_mode_from_ui(data);
        break;
    case UiInteration::UI_CMD_SIG_SET_ALIGN_FUSION_DISPARITY:
        set_fusion_disparity_from_ui(data);
        break;
    case UiInteration::UI_CMD_SIG_SET_ALIGN_FUSION_STRENGTH:
        set_fusion_strength_from_ui(data);
        break;
    case UiInteration::UI_CMD_SIG_SET_PARAM_ENV:
        set_environment(data.toList());
        break;
    case UiInteration::UI_CMD_SIG_SET_CSV:
        // The record is nested under the key "record"; without that key an empty map is passed on.
        save_workbook(data.toMap().value(QStringLiteral("record")).toMap());
        break;
    case UiInteration::UI_CMD_SIG_READ_SN:
    case UiInteration::UI_CMD_SIG_READ_PN:
    case UiInteration::UI_CMD_SIG_READ_FW_VER:
    case UiInteration::UI_CMD_SIG_READ_SENSOR_ID:
        // The type selects the camera command and is also the type of the reply, so each text
        // returns under the message that asked for it.
        read_device_text(type);
        break;
    default:
        break;
    }
}

// Keeps two shape lists in step: the measurement side gets every message whole, even an empty one,
// while the frame source gets only recognised additions and deletions.
void CenterModule::update_measure_shapes(const QVariantMap& message)
{
    temperature.update_shapes(message);
    // firstKey must not be called on an empty map, so this return has to stay ahead of it.
    if (message.isEmpty())
        return;
    // The interface sends one key; the frame source's list follows it.
    static const QStringList add_keys{"point", "line", "rect", "arc"};
    static const QStringList delete_keys{"del_point", "del_line", "del_rect", "del_arc"};
    // A QVariantMap is sorted, so this is the lowest key in text order, not the first inserted:
    // with both "line" and "del_point" present, "del_point" would be chosen. A key in neither list
    // changes nothing in the frame source.
    const QString key = message.firstKey();
    if (add_keys.contains(key))
        trans.add_temp_measure_shape_info(message);
    else if (delete_keys.contains(key))
        trans.del_temp_measure_shape_info(message);
}

// Applies the environment values by position, so their order in the list matters.
void CenterModule::set_environment(const QVariantList& values)
{
    qDebug() << "UI_CMD_SIG_SET_PARAM_ENV:" << values;
    if (values.size() < env_values) {
        // The function name in this text is part of the fixed log text.
        write_log("error", "CenterModule::dispatch_picture_commands environment needs %d values, got %d", env_values,
                  int(values.size()));
        // Leaves the previous environment whole; a short list is never applied in part, and the
        // indexing below stays in range.
        return;
    }
    // An entry that cannot be converted becomes 0, as toFloat is called without its success flag.
    temperature.set_default_env(values[0].toFloat(), values[1].toFloat(), values[2].toFloat(), values[3].toFloat(),
                                values[4].toFloat());
}

// Saves the record and tells the user the outcome in a toast, whether it worked or not.
void CenterModule::save_workbook(const QVariantMap& record)
{
    const bool saved = temperature.save_temp_record(record);
    reply(UiInteration::UI_SIG_COMMON_TOAST,
          saved ? tr("Temp data saved successfully") : tr("Failed to save temperature data"));
}

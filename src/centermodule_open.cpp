// Opening and saving pictures; view, palette, colour-bar, isotherm and fusion
// settings of the central module.
#include "centermodule.h"

#include "fusion.h"
#include "log_both.h"
#include "logger.h"
#include "ui_path.h"
#include "visible_image.h"

#include <QDebug>

#include <cmath>

namespace {

constexpr double opened_span_low = -10.0;
constexpr double opened_span_high = 200.0;

// Interface mode buttons 0 ... 5 to FusionMode (2 and 3 are swapped).
constexpr FusionMode fusion_modes[] = {
    FUSION_MODE_VL_ONLY, FUSION_MODE_IR_ONLY,      FUSION_MODE_LPY,
    FUSION_MODE_MEAN,    FUSION_MODE_PIP_VL_MAIN, FUSION_MODE_PIP_IR_MAIN,
};

bool is_picture_in_picture(int mode) { return mode == FUSION_MODE_PIP_VL_MAIN || mode == FUSION_MODE_PIP_IR_MAIN; }

// [low, high] of a span message; false for a shorter list.
bool span_of(const QVariant& data, const char* what, double* low, double* high)
{
    const QVariantList values = data.toList();
    if (values.size() < 2) {
        // The function name in this text is part of the fixed log text.
        write_log("error", "CenterModule::dispatch_picture_commands %s needs 2 values, got %d", what,
                  int(values.size()));
        return false;
    }
    *low = values[0].toDouble();
    *high = values[1].toDouble();
    return true;
}

} // namespace

void CenterModule::open_picture(const QString& url)
{
    preview_stop();
    const bool opened = trans.openfile(local_path_from_ui(url));
    // The stored shapes of the picture just read (a failed open keeps the
    // previous source, whose shapes the interface already has).
    if (opened)
        send_shapes_to_ui();
    isotherm.set_span(opened_span_low, opened_span_high);
    color_bar.set_span(opened_span_low, opened_span_high);
    isotherm.init(trans.width(), trans.height());
    color_bar.init(trans.width(), trans.height());
    isotherm.set_enabled(true);
    color_bar.set_enabled(true);
    picture_just_opened = true;
    if (!opened) {
        // The function name in this text is part of the fixed log text.
        log_both("error", "CenterModule::dev_interation trans.openfile failed");
        reply(UiInteration::UI_SIG_OPEN_FILE, false);
        // The source is unchanged: a camera or a picture flows again.
        if (trans.is_streaming() || trans.is_file_opened())
            preview_start();
        return;
    }
    const Thpix_AllData_t& record = trans.picture_record();
    picture_visible = visible_image(record);
    reply(UiInteration::UI_SIG_OPEN_FILE, true);
    preview_start();
    palette_selector.set_palette(record.image_cur_color);
    reply(UiInteration::UI_OFFLINE_VL_EN, record.ir_data_size != 0 && record.vl_data_size != 0);
}

void CenterModule::save_picture(const QVariantMap& payload)
{
    const QImage image = payload.value(QStringLiteral("image_data")).value<QImage>();
    const QString path = local_path_from_ui(payload.value(QStringLiteral("image_path")).toString());
    if (!capture.save_image(image, path))
        return;
    // The record outlives a closed picture: only an open one is written.
    if (!trans.is_file_opened()) {
        write_log("debug", "CenterModule::save_picture no picture open, %s stays a plain JPEG",
                  path.toUtf8().constData());
        return;
    }
    const int packed = save_picture_data(path);
    if (packed != 0)
        write_log("error", "CenterModule::save_picture packing into %s failed: %d", path.toUtf8().constData(), packed);
}

void CenterModule::set_view(int type, const QVariant& data)
{
    switch (type) {
    case UiInteration::UI_SIG_IMAGE_FLIP_STATUS:
        trans.set_flip(data.toInt());
        packer.set_mir_flip_type(trans.picture_record().image_mir_flip);
        break;
    case UiInteration::UI_SIG_IMAGE_MIRROR_STATUS:
        trans.set_mirror(data.toInt());
        packer.set_mir_flip_type(trans.picture_record().image_mir_flip);
        break;
    case UiInteration::UI_SIG_IMAGE_ROTATE_ANGLE:
        trans.set_rotate(data.toInt());
        packer.set_rotate_type(trans.picture_record().image_rotate);
        break;
    default:
        trans.set_flip(0);
        trans.set_mirror(0);
        trans.set_rotate(0);
        break;
    }
}

void CenterModule::set_palette_from_ui(const QVariant& data)
{
    bool ok = false;
    const int number = data.toInt(&ok);
    const int code = ok ? number : 0;
    const bool accepted = palette_selector.set_palette(code);
    // A picture (or no source) takes the code too; a code the selector
    // refuses is not stored into the picture.
    if (!camera_streaming() && accepted)
        trans.set_palette(code);
}

void CenterModule::set_color_bar_span(const QVariant& data)
{
    double low, high;
    if (!span_of(data, "colour bar span", &low, &high))
        return;
    qDebug() << "color bar span from" << low << "to" << high;
    color_bar.set_span(low, high);
}

void CenterModule::set_iso_color_span(const QVariant& data)
{
    double low, high;
    if (!span_of(data, "isotherm span", &low, &high))
        return;
    qDebug() << "iso span from" << low << "to" << high;
    isotherm.set_span(low, high);
    trans.set_iso_color_span(low, high);
}

void CenterModule::enable_color_bar(bool on)
{
    qDebug() << " set color bar" << on;
    if (on != color_bar.is_enabled())
        color_bar.set_enabled(on);
}

void CenterModule::enable_iso_color(bool on)
{
    qDebug() << " set iso color" << on;
    if (on != isotherm.is_enabled()) {
        isotherm.set_enabled(on);
        processor.set_temp_range_enabled(on);
    }
}

void CenterModule::set_fusion_mode_from_ui(const QVariant& data)
{
    const int value = data.toInt();
    if (value < 0 || value >= int(std::size(fusion_modes))) {
        write_log("error", "SET UNEXPECTED FUSION MODE");
        return;
    }
    const int mode = fusion_modes[value];
    // Between the fused modes and the picture-in-picture ones the replayed
    // frame changes size: the flow restarts with buffers of the new size.
    const bool resize = trans.picture_is_dual_light() && is_picture_in_picture(mode) != is_picture_in_picture(fusion_mode);
    fusion_mode = mode;
    if (!resize) {
        trans.set_fusion_mode(mode);
        return;
    }
    const int palette = palette_selector.get_palette();
    preview_stop();
    trans.set_fusion_mode(mode);
    preview_start();
    palette_selector.set_palette(palette);
}

void CenterModule::set_fusion_disparity_from_ui(const QVariant& data)
{
    const float distance = data.toFloat();
    if (distance == fusion_disparity)
        return;
    fusion_disparity = distance;
    trans.set_fusion_disparity(distance);
}

void CenterModule::set_fusion_strength_from_ui(const QVariant& data)
{
    const int strength = data.toInt();
    if (strength == fusion_strength)
        return;
    fusion_strength = strength;
    trans.set_fusion_strength(strength);
}

// Picture, view, palette, measurement, fusion and camera-command messages of
// the central module.
#include "centermodule.h"

#include "logger.h"

#include <QDebug>

namespace {

constexpr int env_values = 5;

} // namespace

void CenterModule::dispatch_picture_commands(int type, QVariant data)
{
    switch (type) {
    case UiInteration::UI_TEMP_SIG_CURVE:
        temperature.save_temp_record(data.toMap());
        break;
    case UiInteration::UI_TEMP_SIG_SET_UNIT:
        temperature.set_unit(data.toString());
        break;
    case UiInteration::UI_CMD_SIG_SET_TEMP_POS:
        update_measure_shapes(data.toMap());
        break;
    case UiInteration::UI_CMD_SIG_SET_PARAM_ENV:
        set_environment(data.toList());
        break;
    case UiInteration::UI_CMD_SIG_SET_CSV:
        save_workbook(data.toMap().value(QStringLiteral("record")).toMap());
        break;
    default:
        break;
    }
}

void CenterModule::update_measure_shapes(const QVariantMap& message)
{
    temperature.update_shapes(message);
    if (message.isEmpty())
        return;
    // The interface sends one key; the frame source's list follows it.
    static const QStringList add_keys{"point", "line", "rect", "arc"};
    static const QStringList delete_keys{"del_point", "del_line", "del_rect", "del_arc"};
    const QString key = message.firstKey();
    if (add_keys.contains(key))
        trans.add_temp_measure_shape_info(message);
    else if (delete_keys.contains(key))
        trans.del_temp_measure_shape_info(message);
}

void CenterModule::set_environment(const QVariantList& values)
{
    qDebug() << "UI_CMD_SIG_SET_PARAM_ENV:" << values;
    if (values.size() < env_values) {
        write_log("error", "CenterModule::dispatch_picture_commands environment needs %d values, got %d", env_values,
                  int(values.size()));
        return;
    }
    temperature.set_default_env(values[0].toFloat(), values[1].toFloat(), values[2].toFloat(), values[3].toFloat(),
                                values[4].toFloat());
}

void CenterModule::save_workbook(const QVariantMap& record)
{
    const bool saved = temperature.save_temp_record(record);
    reply(UiInteration::UI_SIG_COMMON_TOAST,
          saved ? tr("Temp data saved successfully") : tr("Failed to save temperature data"));
}

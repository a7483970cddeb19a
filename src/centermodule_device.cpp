// Device selection and stop of the central module.
#include "centermodule.h"

#include "log_both.h"
#include "logger.h"

namespace {

constexpr int settle_ms = 500;
// Measurement properties read after a selection, in this order.
constexpr int32_t tpd_prop_ids[] = {3, 2, 1, 0, 4};

} // namespace

void CenterModule::select_device(int index)
{
    preview_stop();
    trans.close_file();
    if (!trans.open(index)) {
        // The function name in this text is part of the fixed log text.
        log_both("error", "CenterModule::dev_interation trans.open failed");
        reply(UiInteration::UI_DEV_SIG_SEL, false);
        return;
    }
    reply(UiInteration::UI_DEV_SIG_SEL, true);
    if (!trans.stream_start()) {
        // The function name in this text is part of the fixed log text.
        log_both("error", "CenterModule::dev_interation trans.stream_start failed");
        reply(UiInteration::UI_DEV_SIG_START, false);
        return;
    }
    reply(UiInteration::UI_DEV_SIG_START, true);
    preview_start();
    cmd_thread.set_handle(&trans, cmd_handle.get());
    cmd_handle.release_superseded(cmd_thread.is_pending());

    const quint64 flow = flow_generation;
    delay(settle_ms);
    // A stop, another selection or a picture open handled during the wait
    // replaced this camera: what follows belongs to it, not to this one.
    if (flow != flow_generation || !trans.is_streaming()) {
        // The function name in this text is part of the fixed log text.
        write_log("debug", "CenterModule::dev_interation selection of %d superseded during the wait", index);
        return;
    }
    read_device_info();
    // The correction table follows the camera's gain.
    temperature.get_correct_table();
}

void CenterModule::read_device_info()
{
    dev_cmd_handle_t* handle = cmd_handle.get();
    dev_cmd_table_t table{};
    trans.get_cmd_table(handle, &table);

    QString pn;
    table.dev_cmd_read_pn(handle, &pn);
    reply(UiInteration::UI_CMD_SIG_READ_PN, pn);
    dev_pn = pn;
    QString sn;
    table.dev_cmd_read_sn(handle, &sn);
    dev_sn = sn;
    QString fw;
    table.dev_cmd_read_fw_ver(handle, &fw);
    dev_fw = fw;
    for (int32_t id : tpd_prop_ids) {
        tpd_prop_t prop{};
        prop.id = id;
        table.dev_cmd_get_tpd_prop(handle, &prop);
    }
    gain_e gain = HIGH_GAIN;
    int reported = HIGH_GAIN;
    if (table.dev_cmd_get_gain(handle, &gain)) {
        reported = int(gain);
        gain_byte = uint8_t(gain);
        temperature.set_gain_mode(uint8_t(gain));
    } else {
        // The function name in this text is part of the fixed log text.
        write_log("error", "CenterModule::dev_interation gain read failed, reported as high gain");
    }
    reply(UiInteration::UI_CMD_SIG_GET_GAIN, reported);
}

void CenterModule::stop_device(const QString& next_view)
{
    if (!trans.is_connected() && next_view == QLatin1String("photo"))
        return;
    preview_stop();
    trans.close_file();
    cmd_thread.set_handle(nullptr, nullptr);
    cmd_handle.release_superseded(cmd_thread.is_pending());
    if (!trans.stream_stop())
        // The function name in this text is part of the fixed log text.
        write_log("error", "CenterModule::dev_interation trans.stream_stop failed");
    if (!trans.close())
        // The function name in this text is part of the fixed log text.
        write_log("error", "CenterModule::dev_interation trans.close failed");
    reply(UiInteration::UI_DEV_SIG_STOP, true);
}

void CenterModule::camera_lost()
{
    if (!camera_streaming())
        return;
    write_log("error", "CenterModule::camera_lost no frame for 2 s, camera closed");
    // As a stop from the interface, which then shows the camera as not
    // connected; the toast says why.
    stop_device(QStringLiteral("camera"));
    reply(UiInteration::UI_SIG_COMMON_TOAST, tr("The camera stopped sending images and was disconnected"));
}

// Camera commands that the interface asks for, run on the command thread.
#include "centermodule.h"

#include "cmd_metatypes.h"
#include "logger.h"

void CenterModule::run_ffc()
{
    reply(UiInteration::UI_CMD_SIG_FFC_MANUAL, cmd_thread.do_cmd(CMD_FFC_MANUAL, 0));
}

void CenterModule::read_gain()
{
    gain_e gain = HIGH_GAIN;
    int reported = HIGH_GAIN;
    if (cmd_thread.do_cmd(CMD_GET_GAIN, QVariant::fromValue(&gain)))
        reported = int(gain);
    else
        // The function name in this text is part of the fixed log text.
        write_log("error", "CenterModule::dispatch_picture_commands gain read failed, reported as high gain");
    reply(UiInteration::UI_CMD_SIG_GET_GAIN, reported);
}

void CenterModule::set_gain(const QVariant& data)
{
    bool ok = false;
    const int gain = data.toInt(&ok);
    const bool done = ok && cmd_thread.do_cmd(CMD_SET_GAIN, gain);
    // The correction follows the camera only when the camera switched.
    if (done) {
        temperature.set_gain_mode(uint8_t(gain));
        gain_byte = uint8_t(gain);
    }
    reply(UiInteration::UI_CMD_SIG_SET_GAIN, done);
    if (done)
        temperature.get_correct_table();
}

void CenterModule::read_device_text(int type)
{
    cmd_type_e command;
    switch (type) {
    case UiInteration::UI_CMD_SIG_READ_SN: command = CMD_READ_SN; break;
    case UiInteration::UI_CMD_SIG_READ_PN: command = CMD_READ_PN; break;
    case UiInteration::UI_CMD_SIG_READ_FW_VER: command = CMD_READ_FW_VER; break;
    default: command = CMD_READ_SENSOR_ID; break;
    }
    QString text;
    const bool read = cmd_thread.do_cmd(command, QVariant::fromValue(&text));
    reply(UiInteration::UiSigType_e(type), read ? text : tr("Read Error"));
}

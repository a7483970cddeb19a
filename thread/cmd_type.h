#pragma once

// Camera command numbers of the command thread.
enum cmd_type_e {
    CMD_READ_FW_VER = 0,
    CMD_UPDATE_FW = 1,
    // 2 has no command.
    CMD_READ_SN = 3,
    CMD_READ_PN = 4,
    CMD_READ_SENSOR_ID = 5,
    CMD_READ_VTEMP = 6,
    CMD_SET_GAIN = 7,
    CMD_GET_GAIN = 8,
    CMD_SET_PALETTE = 9,
    CMD_GET_PALETTE = 10,
    CMD_FFC_MANUAL = 11,
    CMD_SET_FFC_AUTO = 12,
    CMD_GET_FFC_AUTO = 13,
    CMD_SHUTTER_SWITCH = 14,
    CMD_SWITCH_STREAM_SRC = 15,
    CMD_GET_IMAGE_LEVEL = 16,
    CMD_SET_IMAGE_LEVEL = 17,
    CMD_SAVE_PARAMS = 18,
    CMD_RESTORE_PARAMS = 19,
    CMD_SET_TPD_PROP = 20,
    CMD_GET_TPD_PROP = 21,
    CMD_TYPE_NUM = 22,
};

// How long the caller waits for a command, by kind.
struct cmd_timeouts_t
{
    int firmware_ms = 200000; // CMD_UPDATE_FW
    int set_gain_ms = 10000;  // CMD_SET_GAIN
    int other_ms = 2000;      // every other command
};

inline int cmd_timeout_ms(const cmd_timeouts_t& table, cmd_type_e type)
{
    switch (type) {
    case CMD_UPDATE_FW: return table.firmware_ms;
    case CMD_SET_GAIN: return table.set_gain_ms;
    default: return table.other_ms;
    }
}

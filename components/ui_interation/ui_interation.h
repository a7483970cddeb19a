#pragma once

#include <QObject>
#include <QVariant>

// The bridge between the QML interface and the core: one message vocabulary
// and two slots, each re-emitted synchronously as a signal.
class UiInteration : public QObject
{
    Q_OBJECT
public:
    // Each value's payloads: "in" from the interface, "out" from the core;
    // "unused" values are sent by neither side.
    // A fixed underlying type: QML may pass any int, which must stay a valid value.
    enum UiSigType_e : int {
        // in: 0 (File > Exit); no answer
        UI_SYS_SIG_CLOSE_ALL = 0,
        // in: the chosen language's own name; out: the current language's name, once after loading
        UI_SYS_SIG_SWITCH_LANG = 1,
        // in: installer download URL; out: {"rate", "read_bytes", "total_bytes"} while any download runs
        UI_SYS_SIG_UPGRADE = 2,
        // in: 0; no control sends it; no answer
        UI_SYS_SIG_USER_MANUAL = 3,
        // in: 0 (codec offer accepted); no answer
        UI_SYS_SIG_INSTALL_CODEC = 4,
        // in: 0; out: int, number of cameras found
        UI_DEV_SIG_SCAN = 5,
        // in: int, device list index; out: bool opened (then 9, 38, 118, 76)
        UI_DEV_SIG_SEL = 6,
        // out: never sent; the interface would show a toast
        UI_DEV_SIG_STREAM_INFO = 7,
        // in: 0; out: product name of the connected camera
        UI_DEV_SIG_PRODUCT_TYPE = 8,
        // in: 0, right after 6, not handled; out: bool, the stream started
        UI_DEV_SIG_START = 9,
        // in: "photo", "video" or "album", the view entered; out: bool, frame flow stopped
        UI_DEV_SIG_STOP = 10,
        // out: never sent; the interface would show "Device connected"
        UI_DEV_SIG_RESTART = 11,
        // in: picture URL; out: bool opened (before it one 84 per shape, then 60, 19 and 17)
        UI_SIG_OPEN_FILE = 12,
        // in: {"image_data": image, "image_path": URL}; no answer
        UI_SIG_SAVE_FILE = 13,
        // unused
        UI_SIG_SAVE_AS = 14,
        // unused
        UI_SIG_OPEN_VIDEO = 15,
        // in: path, sent by no document; no answer
        UI_SIG_PACK_THPIX_FILE = 16,
        // in: int, vertical scale 1 or -1; out: mirror/flip code 0..3 of the opened picture
        UI_SIG_IMAGE_FLIP_STATUS = 17,
        // in: int, horizontal scale 1 or -1; no answer
        UI_SIG_IMAGE_MIRROR_STATUS = 18,
        // in: int, 0/90/180/270 degrees; out: int, the opened picture's rotation in degrees
        UI_SIG_IMAGE_ROTATE_ANGLE = 19,
        // in: 0, reset of mirror, flip and rotation; no answer
        UI_SIG_IMAGE_STATUS_RESET = 20,
        // out: never sent; the interface would reset the view
        UI_SIG_RESET_IMAGE_STATUS = 21,
        // out: never sent; the interface would set the fusion-strength slider
        UI_SIG_SET_DUAL_STRENGTH = 22,
        // out: never sent; the interface would set the fusion-distance slider
        UI_SIG_SET_DUAL_DISP = 23,
        // in: 0, 3-D page completed; no answer
        UI_HOTMAP_SIG_START = 24,
        // in: 0, 3-D page destroyed; no answer
        UI_HOTMAP_SIG_STOP = 25,
        // in: int, an OpenGlRender::Direction_e; no answer
        UI_HOTMAP_SIG_DIRECTION = 26,
        // in: [dx, dy] mouse movement (empty list ignored); no answer
        UI_HOTMAP_SIG_ROTATE = 27,
        // in: number, wheel notches x 5; no answer
        UI_HOTMAP_SIG_ZOOM = 28,
        // unused
        UI_IM_OLD_SIZE = 29,
        // unused
        UI_IM_NEW_SIZE = 30,
        // unused
        UI_IM_GRAPHICS_OPTIMIZED = 31,
        // unused
        UI_IM_WATERMARK_ADD = 32,
        // in: text "0".."255"; out: bool accepted
        UI_IM_SHARPNESS_SET = 33,
        // in: 0, sent by no document; out: int, current sharpness
        UI_IM_SHARPNESS_GET = 34,
        // in: text "0".."255"; out: bool accepted
        UI_IM_CONTRAST_SET = 35,
        // in: 0, sent by no document; out: int, current contrast
        UI_IM_CONTRAST_GET = 36,
        // unused
        UI_TEMP_SIG_START_TEMP = 37,
        // out: [width, height] in sensor pixels, when the live preview starts
        UI_TEMP_SIG_SET_IMG_SIZE = 38,
        // unused
        UI_TEMP_SIG_POINT = 39,
        // unused
        UI_TEMP_SIG_LINE = 40,
        // unused
        UI_TEMP_SIG_RECT = 41,
        // unused
        UI_TEMP_SIG_CIRCLE = 42,
        // unused
        UI_TEMP_SIG_POLY = 43,
        // in: {curve label: [min, max, average, time, ...]} in the display unit; no answer
        UI_TEMP_SIG_CURVE = 44,
        // in: "℃", "℉" or "K", sent right before every 44; no answer
        UI_TEMP_SIG_SET_UNIT = 45,
        // in: image, grab of the display; out: bool true when armed (only while streaming)
        UI_CAP_START = 46,
        // in: list of names relative to the album; out: bool, every file removed
        UI_CAP_REMOVE = 47,
        // in: [old name, new name] relative to the album; out: bool renamed
        UI_CAP_RENAME = 48,
        // in: album folder URL, or "record" for the temperature records; no answer
        UI_CAP_OPEN_FOLDER = 49,
        // in: album folder URL, or "" to ask; out: plain album path, answer to ""
        UI_CAP_PATH = 50,
        // in: bool true; out: bool, the recording started (only while streaming)
        UI_REC_START = 51,
        // in: image, the requested frame; out: bool true after every displayed frame while recording
        UI_REC_ONE_FRAME = 52,
        // in: 0; out: bool true after the recording stopped
        UI_REC_STOP = 53,
        // in: QTime, longest recording, sent by no document; no answer
        UI_REC_TIME = 54,
        // in: recording folder, sent by no document; no answer
        UI_REC_PATH = 55,
        // unused
        UI_REC_TIMEOUT = 56,
        // in: map of report parameters; answered by 124
        UI_OFFLINE_GENERATE_REPORT = 57,
        // in: image, grab of the display area; no answer
        UI_OFFLINE_SET_IMAGE = 58,
        // in: "" to ask (or a folder to set); out: plain report path, answer to ""
        UI_OFFLINE_PATH = 59,
        // out: bool, the opened picture holds infrared and visible light
        UI_OFFLINE_VL_EN = 60,
        // in: firmware download URL; out: bool, upgrade result
        UI_CMD_SIG_FW_UPGRADE = 61,
        // in: 0; out: bool, shutter calibration done
        UI_CMD_SIG_FFC_MANUAL = 62,
        // unused
        UI_CMD_SIG_GET_FFC_AUTO_EN = 63,
        // unused
        UI_CMD_SIG_GET_FFC_AUTO_MIN_INTERVAL = 64,
        // unused
        UI_CMD_SIG_GET_FFC_AUTO_MAX_INTERVAL = 65,
        // unused
        UI_CMD_SIG_GET_FFC_AUTO_VTEMP_THD = 66,
        // unused
        UI_CMD_SIG_GET_FFC_AUTO_ANY_INTERVAL = 67,
        // unused
        UI_CMD_SIG_SET_FFC_AUTO_EN = 68,
        // unused
        UI_CMD_SIG_SET_FFC_AUTO_MIN_INTERVAL = 69,
        // unused
        UI_CMD_SIG_SET_FFC_AUTO_MAX_INTERVAL = 70,
        // unused
        UI_CMD_SIG_SET_FFC_AUTO_VTEMP_THD = 71,
        // unused
        UI_CMD_SIG_SET_FFC_AUTO_ANY_INTERVAL = 72,
        // in: sent by no document; no answer
        UI_CMD_SIG_GET_PALETTE = 73,
        // in: palette code "100".."1100"; no answer
        UI_CMD_SIG_SET_PALETTE = 74,
        // unused
        UI_CMD_SIG_SWITCH_STREAM_SRC = 75,
        // out: int gain mode, 1 high, 0 low, after a successful 6
        UI_CMD_SIG_GET_GAIN = 76,
        // in: int gain mode 1 or 0; out: bool, the gain was set
        UI_CMD_SIG_SET_GAIN = 77,
        // in: bool true; no answer
        UI_CMD_SIG_ENABLE_COLOR_BAR = 78,
        // in: bool true; no answer
        UI_CMD_SIG_ENABLE_ISO_COLOR = 79,
        // in: [low, high] in °C; no answer
        UI_CMD_SIG_SET_COLOR_BAR_SPAN = 80,
        // in: [low, high] in °C; no answer
        UI_CMD_SIG_SET_ISO_COLOR_SPAN = 81,
        // in: one-key map, a shape, its "env" or a deletion;
        // out: results [points, lines, rects, circles, polygons, frame, time] every 20th frame
        UI_CMD_SIG_SET_TEMP_POS = 82,
        // unused
        UI_CMD_SIG_ADD_TEMP_SHAPE = 83,
        // out: one stored shape of the opened picture, [coordinates..., type name]
        UI_CMD_SIG_SET_TEMP_SHAPE = 84,
        // unused
        UI_CMD_SIG_AUTO_GAIN_SWTICH_OPEN = 85,
        // unused
        UI_CMD_SIG_AUTO_GAIN_SWTICH_CLOSE = 86,
        // unused
        UI_CMD_SIG_GET_GLOBAL_TEMP = 87,
        // unused
        UI_CMD_SIG_OVER_EXPOSURE_OPEN = 88,
        // unused
        UI_CMD_SIG_OVER_EXPOSURE_CLOSE = 89,
        // in: int 0..5, the fusion mode; no answer
        UI_CMD_SIG_SET_ALIGN_FUSION_MODE = 90,
        // in: text, fusion distance in metres "0.2".."4.0"; no answer
        UI_CMD_SIG_SET_ALIGN_FUSION_DISPARITY = 91,
        // in: int 0..100, fusion strength; no answer
        UI_CMD_SIG_SET_ALIGN_FUSION_STRENGTH = 92,
        // unused
        UI_CMD_SIG_SET_PARAM_BRIGHTNESS_LEVEL = 93,
        // unused
        UI_CMD_SIG_SET_PARAM_CONTRAST_LEVEL = 94,
        // unused
        UI_CMD_SIG_SET_PARAM_SNR_LEVEL = 95,
        // unused
        UI_CMD_SIG_SET_PARAM_TNR_LEVEL = 96,
        // unused
        UI_CMD_SIG_SET_PARAM_DDE_LEVEL = 97,
        // unused
        UI_CMD_SIG_SET_PARAM_AGC_LEVEL = 98,
        // unused
        UI_CMD_SIG_SET_PARAM_ZOOM_LEVEL = 99,
        // unused
        UI_CMD_SIG_SET_PARAM_AGC_EN = 100,
        // unused
        UI_CMD_SIG_SET_PARAM_MIRROR_EN = 101,
        // unused
        UI_CMD_SIG_SET_PARAM_FLIP_EN = 102,
        // in: [distance, emissivity, humidity, ambient °C, reflected °C]; no answer
        UI_CMD_SIG_SET_PARAM_ENV = 103,
        // in: {"record": curves}, sent by no document; answered by 124
        UI_CMD_SIG_SET_CSV = 104,
        // unused
        UI_CMD_SIG_GET_PARAM_BRIGHTNESS_LEVEL = 105,
        // unused
        UI_CMD_SIG_GET_PARAM_CONTRAST_LEVEL = 106,
        // unused
        UI_CMD_SIG_GET_PARAM_SNR_LEVEL = 107,
        // unused
        UI_CMD_SIG_GET_PARAM_TNR_LEVEL = 108,
        // unused
        UI_CMD_SIG_GET_PARAM_DDE_LEVEL = 109,
        // unused
        UI_CMD_SIG_GET_PARAM_AGC_LEVEL = 110,
        // unused
        UI_CMD_SIG_GET_PARAM_ZOOM_LEVEL = 111,
        // unused
        UI_CMD_SIG_GET_PARAM_AGC_EN = 112,
        // unused
        UI_CMD_SIG_GET_PARAM_MIRROR_EN = 113,
        // unused
        UI_CMD_SIG_GET_PARAM_FLIP_EN = 114,
        // unused
        UI_CMD_SIG_SAVE_ALGORITHM_PARAMS = 115,
        // unused
        UI_CMD_SIG_RESTORE_ALGORITHM_PARAMS = 116,
        // in: 0; out: serial number or "Read Error"
        UI_CMD_SIG_READ_SN = 117,
        // out: part number or "Read Error", after a successful 6
        UI_CMD_SIG_READ_PN = 118,
        // in: 0; out: firmware version or "Read Error"
        UI_CMD_SIG_READ_FW_VER = 119,
        // in: 0; out: sensor identifier or "Read Error"
        UI_CMD_SIG_READ_SENSOR_ID = 120,
        // unused
        UI_CMD_SIG_GET_VTEMP = 121,
        // unused
        UI_CMD_SIG_TPD_PROP_SET = 122,
        // unused
        UI_CMD_SIG_TPD_PROP_GET = 123,
        // out: text shown as a toast for 2000 ms
        UI_SIG_COMMON_TOAST = 124,
    };
    Q_ENUM(UiSigType_e)

    explicit UiInteration(QObject* parent = nullptr);

signals:
    void sig_from_ui_to_center(UiInteration::UiSigType_e type, QVariant data);
    void sig_to_ui(UiInteration::UiSigType_e type, QVariant data);

public slots:
    void slot_from_ui(UiInteration::UiSigType_e type, QVariant data);
    void slot_to_ui_interation(UiInteration::UiSigType_e type, QVariant data);
};

Q_DECLARE_METATYPE(UiInteration::UiSigType_e)

// Camera commands of the module binding: each wraps one export of the
// camera-command library, called with the command handle of the open camera.
#include "kt552uvctransferasic_384_640.h"

#include "camera_log.h"

#include "devctl_abi.h"

#include <QFile>

#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

using cell_fn = int (*)(void*, int, uint16_t*);

// The cell exports all share one signature, so they are looked up by name.
static_assert(std::is_same<decltype(&basic_prop_tpd_sel_gain), cell_fn>::value &&
                  std::is_same<decltype(&basic_auto_shutter_onoff), cell_fn>::value &&
                  std::is_same<decltype(&basic_auto_shutter_min_interval), cell_fn>::value &&
                  std::is_same<decltype(&basic_auto_shutter_max_interval), cell_fn>::value &&
                  std::is_same<decltype(&basic_auto_shutter_vtemp_threshold), cell_fn>::value &&
                  std::is_same<decltype(&basic_image_params_brightness), cell_fn>::value &&
                  std::is_same<decltype(&basic_image_params_contrast), cell_fn>::value &&
                  std::is_same<decltype(&test_image_params_snr), cell_fn>::value &&
                  std::is_same<decltype(&test_image_params_tnr), cell_fn>::value &&
                  std::is_same<decltype(&basic_image_params_dde), cell_fn>::value &&
                  std::is_same<decltype(&adv_image_params_agc_mode), cell_fn>::value &&
                  std::is_same<decltype(&test_image_params_agc_onoff), cell_fn>::value &&
                  std::is_same<decltype(&basic_image_mirror_flip), cell_fn>::value &&
                  std::is_same<decltype(&basic_pseudo_color), cell_fn>::value,
              "cell exports");

// Image parameters by image_level_kind_e 1..6: export and failure label.
struct ImageParam {
    // Looked up by name in the command library, so it must match the export's spelling exactly.
    const char* export_name;
    // Used only in the failure text, with "(get)" or "(set)" added; it need not equal the export
    // name, as the snr entry shows.
    const char* label;
};

// The order matters: the index is kind - IMAGE_LEVEL_BRIGHTNESS, so kind 1 reads entry 0 and kind
// 6 reads entry 5. A new kind has to take the same place here as in the enum, or a setting would
// go to another parameter's export.
const ImageParam kImageParams[] = {
    {"basic_image_params_brightness", "basic_image_params_brightness"},
    {"basic_image_params_contrast", "basic_image_params_contrast"},
    {"test_image_params_snr", "basic_test_image_params_snr"},
    {"test_image_params_tnr", "basic_test_image_params_tnr"},
    {"basic_image_params_dde", "basic_basic_image_params_dde"},
    {"adv_image_params_agc_mode", "basic_adv_image_params_agc_mode"},
};

// Returns a string literal, so the pointer stays valid without an owner. An unknown kind gives
// nullptr, which both auto shutter methods turn into false before any call to the library.
const char* auto_shutter_export(int kind)
{
    switch (kind) {
    case FFC_AUTO_ONOFF: return "basic_auto_shutter_onoff";
    case FFC_AUTO_MIN_INTERVAL: return "basic_auto_shutter_min_interval";
    case FFC_AUTO_MAX_INTERVAL: return "basic_auto_shutter_max_interval";
    case FFC_AUTO_VTEMP_THRESHOLD: return "basic_auto_shutter_vtemp_threshold";
    default: return nullptr;
    }
}

const char kMirrorFlipGet[] = "basic_image_mirror_flip(get)";
const char kMirrorFlipSet[] = "basic_image_mirror_flip(set)";
// Mirror and flip share one camera value: 0 is neither, 1 flip, 2 mirror, 3 both.
const uint16_t kMirrorBit = 2;
const uint16_t kFlipBit = 1;

// The camera's measurement properties: 1 and 2 in whole kelvin, 0, 3 and 4 in 1/128.
double fraction_of(uint16_t v) { return double(float(v) * 0.0078125f); }
// Subtracts in double and narrows to float last; a cell of 300 becomes 26.85.
float celsius_of(uint16_t v) { return float(double(v) - 273.15); }

} // namespace

// Turns a library return code into a bool, where only 0 counts as success. Since it returns the
// outcome, callers can chain it after the export check with &&.
bool Kt552UvcTransferAsic_384_640::command_result(int rc, const char* label)
{
    if (rc == 0)
        return true;
    camera_log("error", "%s failed:%d", label, rc);
    return false;
}

// Common path for exports that move one 16-bit value. The cell is the input for DEVCTL_OP_SET and
// receives the result for DEVCTL_OP_GET, so it must stay alive during the call.
bool Kt552UvcTransferAsic_384_640::cell_exchange(const char* export_name, int op, uint16_t* cell, const char* label)
{
    // The name is a runtime string, so the compiler cannot check the signature at this cast. The
    // static_assert at the top does that instead; an export newly used through here should be
    // added to it.
    auto fn = library_export<cell_fn>(command_library, export_name);
    if (!fn)
        return false;
    const int rc = fn(cmd_handle, op, cell);
    // A null label means the failure code is not logged here; the result is the same either way.
    return label ? command_result(rc, label) : rc == 0;
}

// Exports whose signature is not the cell form are looked up directly, as here. The && stops at a
// null fn, so a missing export answers false without a call.
bool Kt552UvcTransferAsic_384_640::shutter_update()
{
    auto fn = ZQ_LIBRARY_EXPORT(command_library, basic_shutter_update);
    return fn && command_result(fn(cmd_handle), "basic_shutter_update");
}

bool Kt552UvcTransferAsic_384_640::shutter_manual_switch()
{
    auto fn = ZQ_LIBRARY_EXPORT(command_library, test_shutter_manual_switch);
    return fn && command_result(fn(cmd_handle, 1), "test_shutter_manual_switch");
}

bool Kt552UvcTransferAsic_384_640::algorithm_param_save()
{
    auto fn = ZQ_LIBRARY_EXPORT(command_library, basic_algorithm_param_save);
    return fn && command_result(fn(cmd_handle), "basic_algorithm_param_save");
}

bool Kt552UvcTransferAsic_384_640::restore_def_algorithm_param()
{
    auto fn = ZQ_LIBRARY_EXPORT(command_library, basic_restore_def_algorithm_param);
    return fn && command_result(fn(cmd_handle), "basic_restore_def_algorithm_param");
}

bool Kt552UvcTransferAsic_384_640::tpd_sel_gain_get(gain_e* gain)
{
    if (!gain)
        return false;
    // Read into a local first, so the caller's gain keeps its old value when the exchange fails.
    uint16_t cell = 0;
    if (!cell_exchange("basic_prop_tpd_sel_gain", DEVCTL_OP_GET, &cell, "basic_prop_tpd_sel_gain(get)"))
        return false;
    *gain = gain_e(cell);
    return true;
}

bool Kt552UvcTransferAsic_384_640::tpd_sel_gain_set(gain_e gain)
{
    uint16_t cell = uint16_t(gain);
    return cell_exchange("basic_prop_tpd_sel_gain", DEVCTL_OP_SET, &cell, "basic_prop_tpd_sel_gain(set)");
}

// params is both input and output: kind selects the export and value receives the answer. A null
// params or an unknown kind answers false.
bool Kt552UvcTransferAsic_384_640::auto_shutter_get(ffc_auto_params_t* params)
{
    const char* name = params ? auto_shutter_export(params->kind) : nullptr;
    if (!name)
        return false;
    // Held in a named string because cell_exchange gets only a pointer to its characters and may
    // need them after the library call.
    const std::string label = std::string(name) + "(get)";
    return cell_exchange(name, DEVCTL_OP_GET, &params->value, label.c_str());
}

// Takes params by value, so the cell handed to the library is this copy and the caller's structure
// cannot change.
bool Kt552UvcTransferAsic_384_640::auto_shutter_set(ffc_auto_params_t params)
{
    const char* name = auto_shutter_export(params.kind);
    if (!name)
        return false;
    const std::string label = std::string(name) + "(set)";
    return cell_exchange(name, DEVCTL_OP_SET, &params.value, label.c_str());
}

// Reads one parameter through its table entry and widens the 16-bit cell to 32 bits. The kind is
// not range checked: it must be one of the six IMAGE_LEVEL_ values in kImageParams, as the
// wrappers below pass. On failure level is left as it was.
bool Kt552UvcTransferAsic_384_640::image_param_get(int kind, uint32_t* level)
{
    if (!level)
        return false;
    const ImageParam& p = kImageParams[kind - IMAGE_LEVEL_BRIGHTNESS];
    uint16_t cell = 0;
    // The temporary label string lives until the end of the full expression, so its pointer is
    // valid throughout cell_exchange.
    if (!cell_exchange(p.export_name, DEVCTL_OP_GET, &cell, (std::string(p.label) + "(get)").c_str()))
        return false;
    *level = cell;
    return true;
}

bool Kt552UvcTransferAsic_384_640::image_param_set(int kind, uint32_t level)
{
    const ImageParam& p = kImageParams[kind - IMAGE_LEVEL_BRIGHTNESS];
    // The cell has 16 bits, so only the low half of level is sent: 100 goes out as 100, while
    // 65536 would go out as 0.
    uint16_t cell = uint16_t(level & 0xFFFF);
    return cell_exchange(p.export_name, DEVCTL_OP_SET, &cell, (std::string(p.label) + "(set)").c_str());
}

// This and the following level getters and setters only fix the kind; null checks, conversion and
// failure logging happen in image_param_get and image_param_set.
bool Kt552UvcTransferAsic_384_640::image_params_get_brightness(uint32_t* level)
{
    return image_param_get(IMAGE_LEVEL_BRIGHTNESS, level);
}
bool Kt552UvcTransferAsic_384_640::image_params_set_brightness(uint32_t level)
{
    return image_param_set(IMAGE_LEVEL_BRIGHTNESS, level);
}
bool Kt552UvcTransferAsic_384_640::image_params_get_contrast(uint32_t* level)
{
    return image_param_get(IMAGE_LEVEL_CONTRAST, level);
}
bool Kt552UvcTransferAsic_384_640::image_params_set_contrast(uint32_t level)
{
    return image_param_set(IMAGE_LEVEL_CONTRAST, level);
}
bool Kt552UvcTransferAsic_384_640::image_params_get_snr(uint32_t* level) { return image_param_get(IMAGE_LEVEL_SNR, level); }
bool Kt552UvcTransferAsic_384_640::image_params_set_snr(uint32_t level) { return image_param_set(IMAGE_LEVEL_SNR, level); }
bool Kt552UvcTransferAsic_384_640::image_params_get_tnr(uint32_t* level) { return image_param_get(IMAGE_LEVEL_TNR, level); }
bool Kt552UvcTransferAsic_384_640::image_params_set_tnr(uint32_t level) { return image_param_set(IMAGE_LEVEL_TNR, level); }
bool Kt552UvcTransferAsic_384_640::image_params_get_dde(uint32_t* level) { return image_param_get(IMAGE_LEVEL_DDE, level); }
bool Kt552UvcTransferAsic_384_640::image_params_set_dde(uint32_t level) { return image_param_set(IMAGE_LEVEL_DDE, level); }
bool Kt552UvcTransferAsic_384_640::image_params_get_agc_mode(uint32_t* level)
{
    return image_param_get(IMAGE_LEVEL_AGC_MODE, level);
}
bool Kt552UvcTransferAsic_384_640::image_params_set_agc_mode(uint32_t level)
{
    return image_param_set(IMAGE_LEVEL_AGC_MODE, level);
}

// Has its own path because the value is a switch and not a level: whatever nonzero cell comes back
// is reported as 1.
bool Kt552UvcTransferAsic_384_640::image_params_get_agc_en(uint8_t* enable)
{
    if (!enable)
        return false;
    uint16_t cell = 0;
    if (!cell_exchange("test_image_params_agc_onoff", DEVCTL_OP_GET, &cell, "basic_test_image_params_agc_onoff(get)"))
        return false;
    *enable = cell != 0 ? 1 : 0;
    return true;
}

bool Kt552UvcTransferAsic_384_640::image_params_set_agc_en(uint8_t enable)
{
    // Reduces the caller's byte to 0 or 1, so an enable of 255 is sent as 1.
    uint16_t cell = enable ? 1 : 0;
    return cell_exchange("test_image_params_agc_onoff", DEVCTL_OP_SET, &cell, "basic_test_image_params_agc_onoff(set)");
}

// Reads the combined mirror and flip value that the two getters and the bit setter share. The
// caller must pass a valid pointer, which is written only on success.
bool Kt552UvcTransferAsic_384_640::mirror_flip_get(uint16_t* value)
{
    uint16_t cell = 0;
    if (!cell_exchange("basic_image_mirror_flip", DEVCTL_OP_GET, &cell, kMirrorFlipGet))
        return false;
    // Only bits 1 and 2 are defined, so the largest valid value is 3. Rejecting more also keeps
    // mirror_flip_set_bit from writing unknown bits back to the camera.
    if (cell > 3) {
        camera_log("error", "basic_image_mirror_flip(get) wrong data");
        return false;
    }
    *value = cell;
    return true;
}

bool Kt552UvcTransferAsic_384_640::image_params_get_mirror_en(uint8_t* enable)
{
    uint16_t value = 0;
    // The null test comes first, so a bad pointer causes no camera traffic.
    if (!enable || !mirror_flip_get(&value))
        return false;
    *enable = (value & kMirrorBit) ? 1 : 0;
    return true;
}

bool Kt552UvcTransferAsic_384_640::image_params_get_flip_en(uint8_t* enable)
{
    uint16_t value = 0;
    if (!enable || !mirror_flip_get(&value))
        return false;
    *enable = (value & kFlipBit) ? 1 : 0;
    return true;
}

// Changes one bit by reading the combined value, editing it and writing it back, so the other
// setting survives. Nothing else may change the value between the two exchanges, which relies on
// the owner serialising commands. If the read fails nothing is written, because the other bit
// would be unknown.
bool Kt552UvcTransferAsic_384_640::mirror_flip_set_bit(uint16_t bit, uint8_t enable, const char* read_failure)
{
    uint16_t value = 0;
    if (!mirror_flip_get(&value)) {
        camera_log("error", "%s", read_failure);
        return false;
    }
    // With both on (3), switching mirror off gives 3 & ~2 = 1, so flip stays on. The cast is
    // needed because the bit operations are done in int.
    value = uint16_t(enable ? (value | bit) : (value & ~bit));
    return cell_exchange("basic_image_mirror_flip", DEVCTL_OP_SET, &value, kMirrorFlipSet);
}

bool Kt552UvcTransferAsic_384_640::image_params_set_mirror_en(uint8_t enable)
{
    return mirror_flip_set_bit(kMirrorBit, enable, "image_params_get_mirror_en() failed!");
}

bool Kt552UvcTransferAsic_384_640::image_params_set_flip_en(uint8_t enable)
{
    return mirror_flip_set_bit(kFlipBit, enable, "image_params_get_flip_en() failed!");
}

// Undoes the offset of pseudo_color_set: cell 6 is palette 5, while cells 0 and 1 both give
// palette 0. No failure is logged here, as the label is null.
bool Kt552UvcTransferAsic_384_640::pseudo_color_get(int* palette_idx)
{
    uint16_t cell = 0;
    if (!palette_idx || !cell_exchange("basic_pseudo_color", DEVCTL_OP_GET, &cell, nullptr))
        return false;
    *palette_idx = cell != 0 ? cell - 1 : 0;
    return true;
}

bool Kt552UvcTransferAsic_384_640::pseudo_color_set(int palette_idx)
{
    // Palette 0 is sent as 0 and the others are shifted up by one, so 1 goes out as 2 and 5 as 6.
    // Change this mapping only together with pseudo_color_get.
    uint16_t cell = (palette_idx & 0xFFFF) != 0 ? uint16_t(palette_idx + 1) : 0;
    return cell_exchange("basic_pseudo_color", DEVCTL_OP_SET, &cell, nullptr);
}

bool Kt552UvcTransferAsic_384_640::cur_vtemp_get(QString& text)
{
    auto fn = ZQ_LIBRARY_EXPORT(command_library, test_cur_vtemp_get);
    if (!fn)
        return false;
    uint16_t cell = 0;
    if (!command_result(fn(cmd_handle, &cell), "test_cur_vtemp_get()"))
        return false;
    // Appends the raw cell as a decimal number without converting it; text already in the string
    // is kept.
    text += QString::number(cell);
    return true;
}

bool Kt552UvcTransferAsic_384_640::zoom_center_factor_set(float factor)
{
    auto fn = ZQ_LIBRARY_EXPORT(command_library, basic_zoom_center_factor_set);
    return fn && command_result(fn(cmd_handle, factor), "basic_basic_zoom_center_factor_set");
}

bool Kt552UvcTransferAsic_384_640::y16_preview(int source_code)
{
    auto fn = ZQ_LIBRARY_EXPORT(command_library, basic_y16_preview);
    return fn && command_result(fn(cmd_handle, source_code), "basic_y16_preview");
}

// The info pointer is untyped here and handed on as it is, so the caller must supply memory in the
// layout the export expects.
bool Kt552UvcTransferAsic_384_640::tpd_get_frame_temp_info(void* info)
{
    auto fn = ZQ_LIBRARY_EXPORT(command_library, basic_tpd_get_frame_temp_info);
    return fn && command_result(fn(cmd_handle, info), "basic_tpd_get_frame_temp_info(get)");
}

// Reads the property chosen by prop->id and writes only the matching propN field, converted from
// the raw cell. Ids outside 0..4 are refused before the library is called.
bool Kt552UvcTransferAsic_384_640::tpd_params_get(tpd_prop_t* prop)
{
    if (!prop || prop->id < 0 || prop->id > 4)
        return false;
    auto fn = ZQ_LIBRARY_EXPORT(command_library, test_get_prop_tpd_params);
    if (!fn)
        return false;
    uint16_t cell = 0;
    const int rc = fn(cmd_handle, prop->id, &cell);
    // Conversion runs before the return code is looked at, so the field changes on failure too;
    // callers may use it only when the method answers true. A cell of 121 for id 3 gives 121 / 128
    // = 0.9453125.
    switch (prop->id) {
    case 0: prop->prop0 = fraction_of(cell); break;
    case 1: prop->prop1 = celsius_of(cell); break;
    case 2: prop->prop2 = celsius_of(cell); break;
    case 3: prop->prop3 = fraction_of(cell); break;
    case 4: prop->prop4 = fraction_of(cell); break;
    }
    return command_result(rc, "test_get_prop_tpd_params(get)");
}

// Converts the field chosen by prop.id back to the camera's integer units and sends it.
bool Kt552UvcTransferAsic_384_640::tpd_params_set(tpd_prop_t prop)
{
    double value = 0;
    switch (prop.id) {
    // Celsius to whole kelvin with the fraction dropped: 30.0 becomes 303.15 and is sent as 303.
    case 1: value = std::trunc(double(prop.prop1) + 273.15); break;
    case 2: value = std::trunc(double(prop.prop2) + 273.15); break;
    // Fractions go out in steps of 1/128, rounded down: 0.95 * 128 = 121.6 is sent as 121.
    case 3: value = std::floor(prop.prop3 * 128.0); break;
    case 4: value = std::floor(prop.prop4 * 128.0); break;
    default: return false;   // 0 is read only
    }
    // Converting an out-of-range double to int is undefined behaviour, so the range is tested
    // first. The negated form also catches NaN, for which both comparisons are false.
    if (!(value >= double(INT32_MIN) && value <= double(INT32_MAX)))
        return false;   // not representable in the integer the library takes
    auto fn = ZQ_LIBRARY_EXPORT(command_library, test_set_prop_tpd_params);
    return fn && command_result(fn(cmd_handle, prop.id, int(value)), "test_set_prop_tpd_params(set)");
}

// Reads one information block into a buffer that must hold DEVCTL_DEVICE_INFO_LEN bytes. If the
// export is missing it returns before touching the buffer, which is why its callers look the
// export up themselves first.
bool Kt552UvcTransferAsic_384_640::device_info_read(int which, uint8_t* buffer, const char* label)
{
    auto fn = ZQ_LIBRARY_EXPORT(command_library, basic_get_device_info);
    if (!fn)
        return false;
    // Zeroing first means that bytes the library does not write read as 0, also after a failed
    // call.
    std::memset(buffer, 0, DEVCTL_DEVICE_INFO_LEN);
    const int rc = fn(cmd_handle, which, buffer);
    if (rc != 0)
        camera_log("error", "%s failed:%d", label, rc);
    return rc == 0;
}

bool Kt552UvcTransferAsic_384_640::fw_ver_get(QString& text)
{
    // This check guarantees that device_info_read gets as far as clearing the buffer, which is
    // printed and formatted below whatever the result.
    if (!ZQ_LIBRARY_EXPORT(command_library, basic_get_device_info))
        return false;
    uint8_t buffer[DEVCTL_DEVICE_INFO_LEN];
    const bool ok = device_info_read(DEVCTL_INFO_FW_VERSION, buffer, "basic_get_device_info(get_version)");
    camera_log("debug", "Kt552UvcTransferAsic_384_640::fw_ver_get:%X,%X,%X,%X", buffer[0], buffer[1], buffer[2],
               buffer[3]);
    // The second byte goes before the dot: bytes 3, 1 give "1.3". The text is replaced even when
    // the read failed, so use it only on true.
    text = QString("%1.%2").arg(buffer[1]).arg(buffer[0]);
    return ok;
}

bool Kt552UvcTransferAsic_384_640::pn_get(QString& text)
{
    if (!ZQ_LIBRARY_EXPORT(command_library, basic_get_device_info))
        return false;
    uint8_t buffer[DEVCTL_DEVICE_INFO_LEN];
    const bool ok = device_info_read(DEVCTL_INFO_PN, buffer, "basic_get_device_info(get_pn)");
    const char* chars = reinterpret_cast<const char*>(buffer);
    // strnlen stops at the buffer's end, so a text that fills the whole buffer needs no
    // terminating zero.
    text = QString::fromLocal8Bit(chars, int(strnlen(chars, sizeof buffer)));
    return ok;
}

bool Kt552UvcTransferAsic_384_640::sn_get(QString& text)
{
    if (!ZQ_LIBRARY_EXPORT(command_library, basic_get_device_info))
        return false;
    uint8_t buffer[DEVCTL_DEVICE_INFO_LEN];
    const bool ok = device_info_read(DEVCTL_INFO_SN, buffer, "basic_get_device_info(get_sn)");
    // Adds one character per byte up to the first zero or the buffer's end. Unlike pn_get it
    // appends, so the caller should pass an empty string.
    for (size_t i = 0; i < sizeof buffer && buffer[i] != 0; ++i)
        text += QChar(buffer[i]);
    return ok;
}

bool Kt552UvcTransferAsic_384_640::ir_read_id(QString& text)
{
    auto fn = ZQ_LIBRARY_EXPORT(command_library, test_ir_read_id);
    if (!fn)
        return false;
    uint8_t buffer[DEVCTL_SENSOR_ID_LEN] = {};
    if (!command_result(fn(cmd_handle, buffer), "test_ir_read_id()"))
        return false;
    // Only bytes 6 to 9 enter the text, each as an unpadded decimal number: 1, 20, 3, 4 append
    // "12034". The buffer length must therefore be at least 10.
    for (int i = 6; i < 10; ++i)
        text += QString::number(buffer[i]);
    return true;
}

// Loads the whole firmware file into memory and passes it to the library in one call. An
// unreadable or empty file is refused before the camera is involved.
bool Kt552UvcTransferAsic_384_640::firmware_download(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        camera_log("error", "Kt552UvcTransferAsic_384_640::firmware_download fw_data file(%s)open failed",
                   path.toUtf8().constData());
        return false;
    }
    // data owns the bytes that basic_update_fw is given a pointer to, so it has to live until that
    // call returns.
    const QByteArray data = file.readAll();
    file.close();
    if (data.isEmpty()) {
        camera_log("error", "Kt552UvcTransferAsic_384_640::firmware_download fw_data is empty!");
        return false;
    }
    auto fn = ZQ_LIBRARY_EXPORT(command_library, basic_update_fw);
    return fn && command_result(fn(cmd_handle, reinterpret_cast<const uint8_t*>(data.constData()), uint32_t(data.size())),
                                "basic_update_fw");
}

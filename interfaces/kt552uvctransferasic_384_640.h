#pragma once
// Binding to the module build of the camera-streaming library
// ("kt552_asic_384_640/libcamlink") and to the camera-command library
// ("kt552_asic_384_640/libdevctl"): opens and closes a camera, streams its
// raw frames, carries the camera commands and the vendor commands over the
// camera's USB I2C channel. Every export is looked up at each call; a
// missing one makes the operation answer false. The binding holds no lock:
// its owner serialises everything except that frame reads may run during a
// command.

#include "camera_cmd_types.h"
#include "camera_records.h"

#include "camlink_abi.h"
#include "log_limiter.h"

#include <QLibrary>
#include <QObject>
#include <QString>
#include <QStringList>

class Kt552UvcTransferAsic_384_640 : public QObject
{
    Q_OBJECT
public:
    Kt552UvcTransferAsic_384_640();
    ~Kt552UvcTransferAsic_384_640() override;

    // Camera side.
    bool scan(module_device_cfg_t* records);           // DEVICE_CFG_NUM records
    bool open(module_device_cfg_t* record);
    bool close();
    bool stream_start(const stream_start_param_t* param);
    bool stream_close(int mode);
    bool frame_get(uint8_t* frame);
    bool log_level_set(int level);                      // 0, 1 or 2
    bool palette_names(QStringList& names);
    bool camlink_version_get(QString& text);
    bool devctl_version_get(QString& text);

    // Register transfers and vendor commands.
    bool register_write(i2c_usb_xfer_t* xfer);
    bool register_read(i2c_usb_xfer_t* xfer);
    bool vdcmd_transfer(vdcmd_packet_t* packet, uint16_t sub_cmd, uint32_t param1, uint32_t param2,
                        uint32_t answer_len, uint8_t* answer);
    bool vdcmd_read_8911(vdcmd_read7_t* read);
    bool vdcmd_read_8c11(vdcmd_read7_t* read);
    bool vdcmd_read_8611(vdcmd_read1_t* read);

    // Camera commands.
    bool shutter_update();
    bool shutter_manual_switch();
    bool algorithm_param_save();
    bool restore_def_algorithm_param();
    bool tpd_sel_gain_get(gain_e* gain);
    bool tpd_sel_gain_set(gain_e gain);
    bool auto_shutter_get(ffc_auto_params_t* params);
    bool auto_shutter_set(ffc_auto_params_t params);
    bool image_params_get_brightness(uint32_t* level);
    bool image_params_set_brightness(uint32_t level);
    bool image_params_get_contrast(uint32_t* level);
    bool image_params_set_contrast(uint32_t level);
    bool image_params_get_snr(uint32_t* level);
    bool image_params_set_snr(uint32_t level);
    bool image_params_get_tnr(uint32_t* level);
    bool image_params_set_tnr(uint32_t level);
    bool image_params_get_dde(uint32_t* level);
    bool image_params_set_dde(uint32_t level);
    bool image_params_get_agc_mode(uint32_t* level);
    bool image_params_set_agc_mode(uint32_t level);
    bool image_params_get_agc_en(uint8_t* enable);
    bool image_params_set_agc_en(uint8_t enable);
    bool image_params_get_mirror_en(uint8_t* enable);
    bool image_params_get_flip_en(uint8_t* enable);
    bool image_params_set_mirror_en(uint8_t enable);
    bool image_params_set_flip_en(uint8_t enable);
    bool pseudo_color_get(int* palette_idx);
    bool pseudo_color_set(int palette_idx);
    bool cur_vtemp_get(QString& text);
    bool zoom_center_factor_set(float factor);
    bool y16_preview(int source_code);
    bool tpd_get_frame_temp_info(void* info);
    bool tpd_params_get(tpd_prop_t* prop);
    bool tpd_params_set(tpd_prop_t prop);
    bool fw_ver_get(QString& text);
    bool pn_get(QString& text);
    bool sn_get(QString& text);
    bool ir_read_id(QString& text);
    bool firmware_download(const QString& path);

private:
    // Initialises the camera library for cam_handle; prints a failure.
    bool camera_init();
    // Closes and releases the camera; release is skipped when close is missing.
    bool close_camera();
    bool vdcmd_read_values(uint16_t code, vdcmd_read7_t* read);
    // One 16-bit cell exchange with the command library; `label` starts the
    // failure text ("<label> failed:%d").
    bool cell_exchange(const char* export_name, int op, uint16_t* cell, const char* label);
    bool image_param_get(int kind, uint32_t* level);
    bool image_param_set(int kind, uint32_t level);
    bool mirror_flip_get(uint16_t* value);
    bool mirror_flip_set_bit(uint16_t bit, uint8_t enable, const char* read_failure);
    bool device_info_read(int which, uint8_t* buffer, const char* label);
    bool command_result(int rc, const char* label);

    void* cam_handle = nullptr;
    void* cmd_handle = nullptr;
    camlink_stream_ctx_t stream_ctx = {nullptr, nullptr, nullptr};
    QLibrary camera_library;
    QLibrary command_library;
    LogLimiter frame_fail_log;
};

// The bindings without any camera library in the working directory: both
// load failures are logged and every operation answers false, calling nothing.
#include "message_log.h"
#include "test_workdir.h"
#include "kt552uvctransferasic_384_640.h"
#include "kt552uvctransferbasic.h"

#include "devctl_abi.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(CameraLibrariesAbsent, BasicBindingAnswersFalse)
{
    TestWorkdir workdir(false);
    // Must be created before the binding, whose constructor logs the load failure.
    MessageLog messages;
    Kt552UvcTransferBasic basic;
    EXPECT_TRUE(messages.contains("Kt552UvcTransferBasic libcamlnik load fail"));
    device_cfg_t records[DEVICE_CFG_NUM] = {};
    stream_info_t streams[STREAM_INFO_NUM] = {};
    // The product type is preset to a real value, so the check after product_type_get() shows that
    // a failed call leaves it alone.
    records[0] = device_cfg_t{1, 0x5830, 0x0BDA, "cam", 0, PRODUCT_TYPE_LYRA640, 0, -1};
    EXPECT_FALSE(basic.scan(records));
    // The log names the missing export by its symbol, here the first one that scan() needs.
    EXPECT_TRUE(messages.contains("function is null: devs_cfg_init"));
    EXPECT_FALSE(basic.product_type_and_stream_info_get(&records[0], streams));
    EXPECT_FALSE(basic.product_type_get(&records[0]));
    EXPECT_EQ(records[0].product_type, PRODUCT_TYPE_LYRA640);
    EXPECT_FALSE(basic.close());
    QString text;
    EXPECT_FALSE(basic.version_get(text));
    uint8_t cmd[8] = {}, answer[8] = {};
    // This call answers with a status number instead of a bool, so a missing export shows as -1.
    EXPECT_EQ(basic.standard_cmd_read(cmd, 8, answer), -1);
    // Zero stands for no identifier read so far.
    EXPECT_EQ(basic.chip_sub_id(), 0);
    // The chip read goes on with a zero answer when its export is missing.
    product_type_e type = PRODUCT_TYPE_LYRA640;
    EXPECT_TRUE(basic.device_info_get(&type));
    // Overwritten, unlike the record above: the zero answer gives sub-identifier 0, which maps to
    // the unknown type.
    EXPECT_EQ(type, PRODUCT_TYPE_UNKNOWN);
    // The filter works on the passed array alone and needs no export. With every entry invalid
    // there is nothing to change, and it still answers true.
    EXPECT_TRUE(basic.stream_info_filter(PRODUCT_TYPE_PICO2X_256, streams));
}

// Calls the module binding's operations with usable, non-null arguments, so a false answer cannot
// be put down to a null pointer. Output variables start with known values to show afterwards which
// of them were changed.
TEST(CameraLibrariesAbsent, ModuleBindingAnswersFalse)
{
    TestWorkdir workdir(false);
    MessageLog messages;
    Kt552UvcTransferAsic_384_640 module;
    EXPECT_TRUE(messages.contains("Kt552UvcTransferAsic_384_640 libcamlnik load failed"));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferAsic_384_640 libdevctl load failed"));
    // Logged before any method is called: the constructor still tries to create its handle after
    // the loads have failed, and reports that this did not work either.
    EXPECT_TRUE(messages.contains("function is null: camlink_create_handle"));
    EXPECT_TRUE(messages.contains("func_handle_create error"));

    module_device_cfg_t records[DEVICE_CFG_NUM] = {};
    // A filled-in record, so open() and stream_start() are given a camera that looks usable.
    records[0] = module_device_cfg_t{1, 0x5830, 0x0BDA, "cam", 0, 0, 1};
    stream_start_param_t request = {};
    request.device = records[0];
    uint8_t frame[16] = {};
    i2c_usb_xfer_t xfer = {};
    vdcmd_packet_t packet = {};
    vdcmd_read1_t read1 = {};
    vdcmd_read7_t read7 = {};
    // Preset so that the check at the end can tell whether the failed read changed it.
    gain_e gain = HIGH_GAIN;
    ffc_auto_params_t ffc = {0, 1};
    uint32_t level = 0;
    uint8_t enable = 0;
    int palette = 0;
    // The first value starts at 1 because the check at the end expects 0.
    tpd_prop_t prop = {1, 0, 0, 0, 0, 0};
    tpd_frame_temp_info_t info = {};
    // Shared by all the string getters below; one check at the end expects it to be empty.
    QString text;

    EXPECT_FALSE(module.scan(records));
    EXPECT_FALSE(module.open(&records[0]));
    EXPECT_FALSE(module.close());
    EXPECT_FALSE(module.stream_start(&request));
    EXPECT_FALSE(module.stream_close(KEEP_CAM_SIDE_PREVIEW));
    EXPECT_FALSE(module.frame_get(frame));
    EXPECT_FALSE(module.log_level_set(0));
    EXPECT_FALSE(module.camlink_version_get(text));
    EXPECT_FALSE(module.devctl_version_get(text));
    EXPECT_FALSE(module.register_write(&xfer));
    EXPECT_FALSE(module.register_read(&xfer));
    EXPECT_FALSE(module.vdcmd_transfer(&packet, 0, 0, 0, 2, frame));
    EXPECT_FALSE(module.vdcmd_read_8611(&read1));
    EXPECT_FALSE(module.vdcmd_read_8911(&read7));
    EXPECT_FALSE(module.vdcmd_read_8c11(&read7));
    EXPECT_FALSE(module.shutter_update());
    EXPECT_FALSE(module.shutter_manual_switch());
    EXPECT_FALSE(module.algorithm_param_save());
    EXPECT_FALSE(module.restore_def_algorithm_param());
    EXPECT_FALSE(module.tpd_sel_gain_get(&gain));
    EXPECT_FALSE(module.tpd_sel_gain_set(LOW_GAIN));
    EXPECT_FALSE(module.auto_shutter_get(&ffc));
    EXPECT_FALSE(module.auto_shutter_set(ffc));
    EXPECT_FALSE(module.image_params_get_brightness(&level));
    EXPECT_FALSE(module.image_params_set_brightness(1));
    EXPECT_FALSE(module.image_params_get_contrast(&level));
    EXPECT_FALSE(module.image_params_set_contrast(1));
    EXPECT_FALSE(module.image_params_get_snr(&level));
    EXPECT_FALSE(module.image_params_set_snr(1));
    EXPECT_FALSE(module.image_params_get_tnr(&level));
    EXPECT_FALSE(module.image_params_set_tnr(1));
    EXPECT_FALSE(module.image_params_get_dde(&level));
    EXPECT_FALSE(module.image_params_set_dde(1));
    EXPECT_FALSE(module.image_params_get_agc_mode(&level));
    EXPECT_FALSE(module.image_params_set_agc_mode(1));
    EXPECT_FALSE(module.image_params_get_agc_en(&enable));
    EXPECT_FALSE(module.image_params_set_agc_en(1));
    EXPECT_FALSE(module.image_params_get_mirror_en(&enable));
    EXPECT_FALSE(module.image_params_get_flip_en(&enable));
    EXPECT_FALSE(module.image_params_set_mirror_en(1));
    EXPECT_FALSE(module.image_params_set_flip_en(1));
    EXPECT_FALSE(module.pseudo_color_get(&palette));
    EXPECT_FALSE(module.pseudo_color_set(1));
    EXPECT_FALSE(module.cur_vtemp_get(text));
    EXPECT_FALSE(module.zoom_center_factor_set(2.0f));
    EXPECT_FALSE(module.y16_preview(0));
    EXPECT_FALSE(module.tpd_get_frame_temp_info(&info));
    EXPECT_FALSE(module.tpd_params_get(&prop));
    EXPECT_FALSE(module.tpd_params_set(prop));
    EXPECT_FALSE(module.fw_ver_get(text));
    EXPECT_FALSE(module.pn_get(text));
    EXPECT_FALSE(module.sn_get(text));
    EXPECT_FALSE(module.ir_read_id(text));
    EXPECT_TRUE(text.isEmpty());
    // The temperature parameters are cleared from 1 to 0 by the failing calls, whereas the gain
    // keeps its starting value. Callers cannot assume that outputs are untouched after a false
    // answer.
    EXPECT_EQ(prop.prop1, 0.0f);
    EXPECT_EQ(gain, HIGH_GAIN);
    // A real, readable file is needed here: the download has to get as far as the missing export,
    // which the log line below confirms, rather than stop at a file that cannot be opened.
    QFile fw(workdir.file("fw.bin"));
    ASSERT_TRUE(fw.open(QIODevice::WriteOnly));
    fw.write("ZQFW");
    // Closing flushes the four bytes to disk before the binding opens the file by its name.
    fw.close();
    EXPECT_FALSE(module.firmware_download(fw.fileName()));
    EXPECT_TRUE(messages.contains("function is null: basic_update_fw"));
    QStringList names;
    // The palette list does not depend on the libraries, so this is the one module call here that
    // succeeds, with all 11 names.
    EXPECT_TRUE(module.palette_names(names));
    EXPECT_EQ(names.size(), 11);
}

/*
 * Offers two ways to send a camera command: calling an entry directly, or going through a table of
 * function pointers at fixed positions. Both take a dev_cmd_handle_t, which points to the binding
 * and the lock without owning them, so these must outlive its use. The table holds no camera
 * state, so one table can serve several handles. A new command should take an unused position,
 * since inserting one would shift those after it.
 */
#pragma once

#include "camera_cmd_types.h"

#include <QString>

#include <cstdint>
#include <mutex>

// Declared only, since a pointer is all the handle needs; code that calls the binding must include
// its full definition.
class Kt552UvcTransferAsic_384_640;

// Tells the command entries which binding serves the camera and which lock
// to hold. Created by Transfer::create_cmd_handle, owned (and freed with
// free) by the caller.
struct dev_cmd_handle_t
{
    // The entries accept 1 alone and refuse any other value, not just 0.
    int32_t dev_class;            // 1: module binding; 0: none
    uint8_t busy;                 // non-zero: every entry refuses
    uint8_t reserved;
    uint8_t flag;
    // Null makes every entry refuse. Freeing the handle does not destroy the binding.
    Kt552UvcTransferAsic_384_640* module_binding;
    void* second_binding;         // always null
    // A pointer, so handles can share one mutex, and free, which runs no destructor, is enough for
    // the handle.
    std::mutex* cmd_lock;         // Transfer's command lock
};

// Every entry checks the handle, holds the command lock around one binding
// call and answers its result; a refused entry (no bound camera, busy
// handle) answers false without calling the binding.
bool dev_cmd_firmware_download(dev_cmd_handle_t* handle, QString path);
// Like the other entries with a pointer argument, answers false when that pointer is null.
bool dev_cmd_set_ffc_auto(dev_cmd_handle_t* handle, ffc_auto_params_t* params);
bool dev_cmd_get_ffc_auto(dev_cmd_handle_t* handle, ffc_auto_params_t* params);
bool dev_cmd_ffc_manual(dev_cmd_handle_t* handle);
bool dev_cmd_shutter_switch(dev_cmd_handle_t* handle);
bool dev_cmd_save_params(dev_cmd_handle_t* handle);
bool dev_cmd_restore_params(dev_cmd_handle_t* handle);
bool dev_cmd_vdcmd_read_8611(dev_cmd_handle_t* handle, vdcmd_read1_t* read);
bool dev_cmd_vdcmd_read_8911(dev_cmd_handle_t* handle, vdcmd_read7_t* read);
bool dev_cmd_vdcmd_read_8c11(dev_cmd_handle_t* handle, vdcmd_read7_t* read);
// With void* the compiler cannot check info, so its layout is up to the caller.
bool dev_cmd_get_frame_temp_info(dev_cmd_handle_t* handle, void* info);
bool dev_cmd_set_image_level(dev_cmd_handle_t* handle, image_level_t* level);
// kind is an input even here. The zoom factor can be set but not read back.
bool dev_cmd_get_image_level(dev_cmd_handle_t* handle, image_level_t* level);
bool dev_cmd_set_palette(dev_cmd_handle_t* handle, int palette);
bool dev_cmd_get_palette(dev_cmd_handle_t* handle, int* palette);
bool dev_cmd_set_gain(dev_cmd_handle_t* handle, gain_e gain);
bool dev_cmd_get_gain(dev_cmd_handle_t* handle, gain_e* gain);
// Takes sources 0 to 4; on an accepted handle, any other value is logged and answered with false.
bool dev_cmd_switch_stream_src(dev_cmd_handle_t* handle, stream_src_type_e source);
bool dev_cmd_read_fw_ver(dev_cmd_handle_t* handle, QString* text);
bool dev_cmd_read_sn(dev_cmd_handle_t* handle, QString* text);
bool dev_cmd_read_pn(dev_cmd_handle_t* handle, QString* text);
bool dev_cmd_read_sensor_id(dev_cmd_handle_t* handle, QString* text);
bool dev_cmd_read_vtemp(dev_cmd_handle_t* handle, QString* text);
bool dev_cmd_set_tpd_prop(dev_cmd_handle_t* handle, tpd_prop_t* prop);
bool dev_cmd_get_tpd_prop(dev_cmd_handle_t* handle, tpd_prop_t* prop);

using dev_cmd_unused_t = void (*)();

// The command entries in their fixed positions 0..46; unused positions null.
struct dev_cmd_table_t
{
    bool (*dev_cmd_firmware_download)(dev_cmd_handle_t*, QString);          // 0
    bool (*dev_cmd_set_ffc_auto)(dev_cmd_handle_t*, ffc_auto_params_t*);    // 1
    bool (*dev_cmd_get_ffc_auto)(dev_cmd_handle_t*, ffc_auto_params_t*);    // 2
    bool (*dev_cmd_ffc_manual)(dev_cmd_handle_t*);                          // 3
    bool (*dev_cmd_shutter_switch)(dev_cmd_handle_t*);                      // 4
    // Fills positions 5 and 6 so that the next entry lands on 7. To use one of them, split the
    // array and keep the total.
    dev_cmd_unused_t unused_5_6[2];
    bool (*dev_cmd_save_params)(dev_cmd_handle_t*);                         // 7
    bool (*dev_cmd_restore_params)(dev_cmd_handle_t*);                      // 8
    dev_cmd_unused_t unused_9;
    bool (*dev_cmd_vdcmd_read_8611)(dev_cmd_handle_t*, vdcmd_read1_t*);     // 10
    dev_cmd_unused_t unused_11;
    bool (*dev_cmd_vdcmd_read_8911)(dev_cmd_handle_t*, vdcmd_read7_t*);     // 12
    dev_cmd_unused_t unused_13;
    bool (*dev_cmd_vdcmd_read_8c11)(dev_cmd_handle_t*, vdcmd_read7_t*);     // 14
    dev_cmd_unused_t unused_15;
    bool (*dev_cmd_get_frame_temp_info)(dev_cmd_handle_t*, void*);          // 16
    dev_cmd_unused_t unused_17_20[4];
    bool (*dev_cmd_set_image_level)(dev_cmd_handle_t*, image_level_t*);     // 21
    bool (*dev_cmd_get_image_level)(dev_cmd_handle_t*, image_level_t*);     // 22
    dev_cmd_unused_t unused_23_24[2];
    bool (*dev_cmd_set_palette)(dev_cmd_handle_t*, int);                    // 25
    bool (*dev_cmd_get_palette)(dev_cmd_handle_t*, int*);                   // 26
    dev_cmd_unused_t unused_27_30[4];
    bool (*dev_cmd_set_gain)(dev_cmd_handle_t*, gain_e);                    // 31
    bool (*dev_cmd_get_gain)(dev_cmd_handle_t*, gain_e*);                   // 32
    // Six places, 33 to 38; one more or fewer would move every entry after it.
    dev_cmd_unused_t unused_33_38[6];
    bool (*dev_cmd_switch_stream_src)(dev_cmd_handle_t*, stream_src_type_e); // 39
    bool (*dev_cmd_read_fw_ver)(dev_cmd_handle_t*, QString*);               // 40
    bool (*dev_cmd_read_sn)(dev_cmd_handle_t*, QString*);                   // 41
    bool (*dev_cmd_read_pn)(dev_cmd_handle_t*, QString*);                   // 42
    bool (*dev_cmd_read_sensor_id)(dev_cmd_handle_t*, QString*);            // 43
    bool (*dev_cmd_read_vtemp)(dev_cmd_handle_t*, QString*);                // 44
    bool (*dev_cmd_set_tpd_prop)(dev_cmd_handle_t*, tpd_prop_t*);           // 45
    bool (*dev_cmd_get_tpd_prop)(dev_cmd_handle_t*, tpd_prop_t*);           // 46
};

// 25 entries and 22 unused positions make 47. Only the total is checked: two swapped entries would
// still pass, so compare the numbers beside the fields when changing the order.
static_assert(sizeof(dev_cmd_table_t) == 47 * sizeof(void*), "47 entry positions");

// The table with every entry in its position.
dev_cmd_table_t make_dev_cmd_table();

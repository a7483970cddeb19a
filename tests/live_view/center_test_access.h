/*
 * Gives tests a way into the central module through static forwarders that hold no state of their
 * own. Each takes the module as its first argument and either hands out a member or calls a
 * private operation. Members returned by plain reference can be changed in place, and such changes
 * act on the live module. References are valid only as long as the module they came from.
 */
#pragma once

#include "centermodule.h"

// The central module's members and private operations, for its tests and
// its benchmark.
struct CenterModuleTestAccess
{
    static Transfer& trans(CenterModule& c) { return c.trans; }
    static PollingFrameThread& poller(CenterModule& c) { return c.polling_thread; }
    static CmdThread& cmd_thread(CenterModule& c) { return c.cmd_thread; }
    static CmdHandleSlot& cmd_handle(CenterModule& c) { return c.cmd_handle; }
    static ColorBar& color_bar(CenterModule& c) { return c.color_bar; }
    static IsothermColor& isotherm(CenterModule& c) { return c.isotherm; }
    static PaletteSelector& palette(CenterModule& c) { return c.palette_selector; }
    static temperature_namespace::Temperature& temperature(CenterModule& c) { return c.temperature; }
    static ImageProcessor& processor(CenterModule& c) { return c.processor; }
    static Thpix_AllData_t& picture_record(CenterModule& c) { return c.picture_record; }
    // A const reference to the live buffer: copy it before comparing it with a later frame.
    static const QByteArray& temp_frame_copy(const CenterModule& c) { return c.temp_frame_copy; }
    static const FrameRender& frame_render(const CenterModule& c) { return c.frame_render; }
    // Returned by value, so a test has to call again to see progress.
    static quint64 frame_counter(const CenterModule& c) { return c.frame_counter; }
    static uint8_t gain_byte(const CenterModule& c) { return c.gain_byte; }
    static int fusion_mode(const CenterModule& c) { return c.fusion_mode; }
    static QString dev_pn(const CenterModule& c) { return c.dev_pn; }
    static QString dev_sn(const CenterModule& c) { return c.dev_sn; }
    static QString dev_fw(const CenterModule& c) { return c.dev_fw; }
    // The buffers belong to the caller, and no sizes are passed, so both must be large enough for
    // what the module writes.
    static void get_frame(CenterModule& c, uint8_t* image, uint8_t* temp) { c.get_frame(image, temp); }
    static Capture& capture(CenterModule& c) { return c.capture; }
    static ThpixPacker& packer(CenterModule& c) { return c.packer; }
    static Recording& recording(CenterModule& c) { return c.recording; }
    static Report& report(CenterModule& c) { return c.report; }
    // Runs the private operation directly and passes its int result through unchanged.
    static int save_picture_data(CenterModule& c, const QString& path) { return c.save_picture_data(path); }
    static int pack_api_data_to_thpix(CenterModule& c, const QString& path) { return c.pack_api_data_to_thpix(path); }
    static void send_shapes_to_ui(CenterModule& c) { c.send_shapes_to_ui(); }
    static void copy_shapes_to_packer(CenterModule& c) { c.copy_shapes_to_packer(); }
    // Hands out the module's own pointer; the caller does not take ownership.
    static OpenGlRender* render_item(const CenterModule& c) { return c.render_item; }
};

#pragma once
// Binding to the basic build of the camera-streaming library
// ("kt552_basic/libcamlink"): lists the attached cameras, reads a camera's
// product type from its chip identifier and its stream formats, and reduces
// those to the streams the product supports. The build has no handle: it
// acts on the one camera it opened last, so calls must not overlap.

#include "camera_records.h"

#include "camlink_abi.h"

#include <QLibrary>
#include <QString>

class Kt552UvcTransferBasic
{
public:
    Kt552UvcTransferBasic();
    ~Kt552UvcTransferBasic();
    Kt552UvcTransferBasic(const Kt552UvcTransferBasic&) = delete;
    Kt552UvcTransferBasic& operator=(const Kt552UvcTransferBasic&) = delete;

    // Fills the records (DEVICE_CFG_NUM, cleared by the caller) of the listed cameras.
    bool scan(device_cfg_t* records);
    // Opens the record's camera, writes its product type, appends its
    // streams to the block (STREAM_INFO_NUM, cleared by the caller), closes it.
    bool product_type_and_stream_info_get(device_cfg_t* record, stream_info_t* streams);
    // Keeps the product's streams and writes its default stream index; always true.
    bool stream_info_filter(product_type_e type, stream_info_t* streams);
    // Reads the chip identifier of the open camera into a product type.
    bool device_info_get(product_type_e* type);
    // Closes and releases the open camera.
    bool close();
    // The last chip sub-identifier read, 0 before any.
    int chip_sub_id() const { return sub_id; }
    // Reads the chip identifier: out[0] main identifier, out[1] sub-identifier.
    bool custom_id_get(uint8_t* out);
    // product_type_and_stream_info_get without the streams.
    bool product_type_get(device_cfg_t* record);
    // The library's version text.
    bool version_get(QString& text);
    // Plain pass-through of the library's chip command; its result, -1 when missing.
    int standard_cmd_read(uint8_t* cmd, uint16_t len, uint8_t* answer);

private:
    // Runs the chip-identifier exchange; the library's result, 0 with a zero
    // answer when the export is missing.
    int read_chip_id(uint8_t (&answer)[CHIP_ID_CMD_LEN]);
    // Steps shared by the two product-type reads: init, open the record's
    // camera under `name`, read the product type. On false no camera stays open.
    bool open_and_identify(device_cfg_t* record, char (&name)[DEVICE_NAME_LEN], dev_cfg_t& cfg, bool with_streams);
    // Appends the block's formats to the stream descriptions.
    static void expand_formats(const camera_format_info_t* block, device_cfg_t* record, stream_info_t* streams);

    QLibrary library;
    int32_t sub_id = 0;
};

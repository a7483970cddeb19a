#pragma once

#include "camera_records.h"
#include "dev_cmd_table.h"
#include "frame_reader.h"
#include "image_processor.h"
#include "kt552uvctransferasic_384_640.h"
#include "kt552uvctransferbasic.h"
#include "thpix.h"
#include "thpix_unpacker.h"
#include "transfer_records.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <mutex>

// The single frame source: a camera of the module family (listed, opened and
// streamed through the two camera bindings) or, later, an opened picture.
// Every operation runs on the GUI thread except stream_get, which the
// frame-polling thread calls.
class Transfer : public QObject, public FrameReader
{
    Q_OBJECT
public:
    Transfer();
    ~Transfer() override;

    // Rebuilds the device list; the number of accepted cameras.
    int scan();
    // Opens device-list entry dev_idx (closing an open camera first) and
    // builds its stream list.
    bool open(int dev_idx);
    bool close();
    bool stream_start();
    bool stream_stop();
    // One frame pair of the running stream into the caller's buffers.
    bool stream_get(uint8_t* image_frame, uint16_t* temp_frame) override;

    int width();
    int height();
    int fps();
    int image_frame_size() override;
    int temp_frame_size() override;
    QString image_format() const;
    QString temp_format() const;
    bool is_connected() const { return connected.load(); }
    bool is_streaming() const { return streaming.load(); }
    bool is_file_opened() const { return file_opened.load(); }
    QString product_type();
    static QString data_format_name(uint16_t format);
    bool set_log_level(int level);
    bool set_stream_index(int index);
    QStringList palette_names();

    // Marks no picture open; the record keeps its contents.
    bool close_file();

    // View orientation and measurement shapes, kept in the picture record
    // for the camera and an opened picture alike.
    void set_rotate(int degrees);
    void set_mirror(int scale);
    void set_flip(int scale);
    void add_temp_measure_shape_info(const QVariantMap& shape);
    void del_temp_measure_shape_info(const QVariantMap& request);
    void release_temp_measure_shape_info();
    const Thpix_AllData_t& picture_record() const { return picture; }

    // Command handles and table for the command thread and direct calls.
    bool create_cmd_handle(dev_cmd_handle_t** handle);
    bool bind_cmd_handle(dev_cmd_handle_t* handle);
    bool get_cmd_table(dev_cmd_handle_t* handle, dev_cmd_table_t* table);

private:
    void identify_product(device_entry_t& entry);
    void fill_stream_list();
    stream_start_param_t stream_request(const stream_entry_t& stream) const;
    bool stop_selected_stream();
    bool close_camera();
    const stream_entry_t* current_stream() const;
    int stream_field(const char* name, int stream_entry_t::*field);
    module_device_cfg_t& open_module_record();

    Thpix_AllData_t picture{};
    std::mutex cmd_lock;
    Kt552UvcTransferAsic_384_640 kt552_uvc_trans_asic_384_640;
    module_device_cfg_t module_devices[DEVICE_CFG_NUM]{};
    device_entry_t devices[DEVICE_ENTRY_NUM]{};
    stream_entry_t streams[STREAM_ENTRY_NUM]{};
    Kt552UvcTransferBasic kt552_uvc_trans_basic;
    device_cfg_t basic_devices[DEVICE_CFG_NUM]{};
    stream_info_t stream_info[STREAM_INFO_NUM]{};
    stream_info_t filtered_stream_info[STREAM_INFO_NUM]{};
    ThpixUnpacker picture_reader;
    ImageProcessor picture_processor;

    // Guards raw_frame against release while a read fills it.
    std::mutex frame_lock;
    std::unique_ptr<uint8_t[]> raw_frame;
    std::atomic<bool> streaming{false};
    std::atomic<bool> connected{false};
    std::atomic<bool> file_opened{false};
    std::atomic<int> cur_dev_idx{-1};
    std::atomic<int> cur_stream_idx{-1};
    // The open camera's device entry, kept apart from the device list so
    // that a rescan while connected leaves it closable.
    device_entry_t open_device{};

    friend struct TransferTestAccess;
};

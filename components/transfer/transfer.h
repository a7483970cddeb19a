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

#include <QSize>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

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

    // Opened picture: read into the record (replacing it only when the file
    // is read), rendered when it carries visible light, replayed by
    // stream_get. The setters store their value and render again.
    bool openfile(const QString& path);
    bool rerender_fusion(uint8_t* out);
    bool set_iso_color_span(double low, double high);
    bool set_fusion_disparity(float distance);
    bool set_fusion_mode(int mode);
    bool set_fusion_strength(int strength);
    bool set_palette(int code);
    void print_picture_info();
    // The open picture carries an infrared and a visible-light block.
    bool picture_is_dual_light() const;
    // Size of the fused image replayed in modes 0 to 3 (empty without one).
    QSize fused_size() const;
    // Capacities of the buffers that stream_get will be given.
    void set_buffer_sizes(int image_bytes, int temp_bytes) override;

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
    bool replay_picture(uint8_t* image_frame, uint16_t* temp_frame);
    bool render_fused();
    bool replays_fused(int mode) const;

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

    // Picture side. The poller's stream_get reads the fused image, the
    // picture's blocks and the settings below under replay_lock; the GUI
    // thread renders into fused_back and swaps it in under the lock.
    mutable std::mutex replay_lock;
    std::vector<uint8_t> fused_image;
    std::vector<uint8_t> fused_back;
    QSize fused_image_size;
    int fusion_mode = 1;
    float fusion_distance = 0.0f;
    int fusion_strength = 0;
    int buffer_image_bytes = 0;
    int buffer_temp_bytes = 0;

    friend struct TransferTestAccess;
};

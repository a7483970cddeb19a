#pragma once

#include "capture.h"
#include "capture_settings.h"
#include "firmware_download.h"
#include "cmd_handle_slot.h"
#include "cmd_thread.h"
#include "color_bar.h"
#include "frame_render.h"
#include "http_manager.h"
#include "image_processor.h"
#include "ini_settings.h"
#include "isothermcolor.h"
#include "opengl_render.h"
#include "palette_selector.h"
#include "polling_frame_thread.h"
#include "recording.h"
#include "report.h"
#include "resources.h"
#include "show_image.h"
#include "system_launcher.h"
#include "temperature.h"
#include "thpix_packer.h"
#include "thpix_unpacker.h"
#include "transfer.h"
#include "ui_interation.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>

class QApplication;
class QQmlApplicationEngine;

// The spine of the application: owns every component, receives every
// message of the interface, runs the per-frame display pipeline and answers
// through the bridge.
class CenterModule : public QObject
{
    Q_OBJECT
public:
    CenterModule();
    ~CenterModule() override;

    void set_application(QApplication* application);
    UiInteration* interation_object() { return &interation; }
    void qml_init(QQmlApplicationEngine* qml_engine);
    void connect_signals();
    void forward_download_progress(QVariant progress);
    void delay(int ms);

    ShowImage* display_area_provider() const { return display_area; }
    ShowImage* thumbnail_area_provider() const { return thumbnail_area; }
    ShowImage* thumbnail_video_provider() const { return thumbnail_video; }
    ShowImage* picture_in_picture_provider() const { return picture_in_picture; }

    // Live preview: the frame flow from the current source to the display.
    void preview_start();
    void preview_stop();
    // One frame pair of the poller, valid only during the call.
    void get_frame(uint8_t* image_frame, uint8_t* temp_frame);
    // The image mirrored, flipped and turned as the frame source's view is.
    QImage orient_image(QImage image);
    void update_results_from_file_frame();
    void apply_results_to_shapes(const QVariantList& results);

    // Program starts and document opening of the system actions.
    void set_launcher(const system_launcher_t& replacement) { launcher = replacement; }
    // Ends of the downloads of an application installer and of a firmware image.
    void upgrage(QString file, bool ok);
    void upgrage_firmware(QString file, bool ok);

signals:
    void sig_to_ui_interation(UiInteration::UiSigType_e type, QVariant data);

private slots:
    void slot_recieve_from_ui_interation(UiInteration::UiSigType_e type, QVariant data);

private:
    void dev_interation(int type, QVariant data);
    void dispatch_image_adjust(int type, QVariant data);
    // Report folder, grabbed view and PDF report (part of dev_interation).
    void report_message(int type, const QVariant& data);
    // Pictures, view, palette, measurement, fusion and camera commands.
    void dispatch_picture_commands(int type, QVariant data);
    void update_measure_shapes(const QVariantMap& message);
    void set_environment(const QVariantList& values);
    void save_workbook(const QVariantMap& record);
    // Language, manual, installers and firmware upgrade.
    void dispatch_system(int type, QVariant data);
    void switch_language(const QString& name);
    void open_user_manual();
    void start_firmware_upgrade(const QString& url);
    // Device messages wait until a firmware upgrade has ended.
    bool refused_during_upgrade(int type);
    void open_picture(const QString& url);
    void save_picture(const QVariantMap& payload);
    void set_view(int type, const QVariant& data);
    void set_palette_from_ui(const QVariant& data);
    void set_color_bar_span(const QVariant& data);
    void set_iso_color_span(const QVariant& data);
    void enable_color_bar(bool on);
    void enable_iso_color(bool on);
    void set_fusion_mode_from_ui(const QVariant& data);
    void set_fusion_disparity_from_ui(const QVariant& data);
    void set_fusion_strength_from_ui(const QVariant& data);
    void run_ffc();
    void read_gain();
    void set_gain(const QVariant& data);
    void read_device_text(int type);
    // The frame of an open dual-light picture is its fused image.
    bool frame_is_fused() const;
    void select_device(int index);
    void read_device_info();
    void stop_device(const QString& next_view);
    // End of flow from the poller: the camera delivers no more frames.
    void camera_lost();
    void reply(UiInteration::UiSigType_e type, const QVariant& data);
    // Capture, album and recording; packing pictures.
    void dispatch_capture_record(int type, QVariant data);
    void capture_record_step(QImage image, QByteArray grey, QByteArray temp);
    void recording_ended(bool saved);
    void setup_packer();
    int save_picture_data(QString path);
    int pack_api_data_to_thpix(QString path);
    void send_shapes_to_ui();
    void copy_shapes_to_packer();
    // The 3-D page: its item found, forgotten and driven (24 to 28).
    void dispatch_hot_map(int type, QVariant data);
    OpenGlRender* find_render_item() const;
    // Hands the frame's grey image (w x h) and its displayed image to the 3-D item.
    void hand_to_relief(const uint8_t* grey, int w, int h, const QImage& main_image);
    // A camera streams and no picture is open.
    bool camera_streaming() const;

    ShowImage* display_area = nullptr;
    ShowImage* thumbnail_area = nullptr;
    ShowImage* thumbnail_video = nullptr;
    ShowImage* picture_in_picture = nullptr;
    PaletteSelector palette_selector;
    ColorBar color_bar;
    IsothermColor isotherm;
    temperature_namespace::Temperature temperature;
    QApplication* app = nullptr;
    QQmlApplicationEngine* engine = nullptr;
    HttpManager downloader;
    UiInteration interation;
    Transfer trans;
    CmdHandleSlot cmd_handle;
    PollingFrameThread polling_thread;
    CmdThread cmd_thread;
    QByteArray temp_frame_copy;
    Capture capture;
    ThpixPacker packer;
    ThpixUnpacker unpacker;
    Recording recording;
    Report report;
    Thpix_AllData_t picture_record{};
    QString dev_sn;
    QString dev_pn;
    QString dev_fw;
    factory_temp_values_t factory_temp_values;
    uint8_t gain_byte = 0;
    bool picture_just_opened = true;
    // Fusion settings of the interface; fusion_mode is a FusionMode value.
    int fusion_mode = 1;
    float fusion_disparity = 0.0f;
    int fusion_strength = 0;
    // The open picture's visible-light image, for the inset modes.
    QImage picture_visible;
    ImageProcessor processor;
    Resources resources;
    IniSettings settings;
    system_launcher_t launcher = desktop_launcher();
    enum fw_upgrade_state_e { fw_upgrade_idle, fw_upgrade_downloading, fw_upgrade_flashing };
    fw_upgrade_state_e fw_upgrade_state = fw_upgrade_idle;
    QString fw_upgrade_url;

    // The 3-D item while the 3-D page is open.
    QPointer<OpenGlRender> render_item;

    // Working images of the frame pipeline.
    FrameRender frame_render;
    // Frames of the whole run; every 20th is measured.
    quint64 frame_counter = 0;
    // Sizes of the poller's buffers for the current flow.
    int flow_image_bytes = 0;
    int flow_temp_bytes = 0;
    // Counts the stops of the frame flow, so that a handler that waited can
    // tell whether its source was replaced meanwhile.
    quint64 flow_generation = 0;

    friend struct CenterModuleTestAccess;
};

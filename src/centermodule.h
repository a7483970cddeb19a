#pragma once

#include "color_bar.h"
#include "http_manager.h"
#include "image_processor.h"
#include "ini_settings.h"
#include "isothermcolor.h"
#include "palette_selector.h"
#include "resources.h"
#include "show_image.h"
#include "temperature.h"
#include "ui_interation.h"

#include <QObject>
#include <QVariant>

class QApplication;
class QQmlApplicationEngine;

// The spine of the application: owns every component, receives every
// message of the interface and answers through the bridge.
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

signals:
    void sig_to_ui_interation(UiInteration::UiSigType_e type, QVariant data);

private slots:
    void slot_recieve_from_ui_interation(UiInteration::UiSigType_e type, QVariant data);

private:
    void dev_interation(int type, QVariant data);
    void dispatch_image_adjust(int type, QVariant data);
    void reply(UiInteration::UiSigType_e type, const QVariant& data);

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
    ImageProcessor processor;
    Resources resources;
    IniSettings settings;
};

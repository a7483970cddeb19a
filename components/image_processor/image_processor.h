#pragma once

#include "auto_switch_gain.h"
#include "avoid_over_exposure.h"
#include "coord_mapper.h"
#include "image_pool.h"
#include "isothermcolor.h"
#include "palette_selector.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <utility>

// The radiometric picture record (thpix.h).
typedef struct Thpix_AllData_s Thpix_AllData_t;

// Per-frame image operations: frame-format conversions, contrast, sharpness
// and brightness of the displayed image, the stream's geometry, and the
// palette, isotherm and temperature range of the owner.
class ImageProcessor : public QObject
{
    Q_OBJECT
public:
    explicit ImageProcessor(QObject* parent = nullptr);
    ~ImageProcessor() override;

    // Frame-format conversions; count is the pixel count. They use no
    // member and leave the destination untouched on failure.
    // dst[i] = src[2i]: the luminance byte of each YUYV pixel.
    static bool yuyv2y8(const uint8_t src[], int count, uint8_t dst[]);
    // dst[i] = src[2i]: the low byte of each little-endian 16-bit pixel.
    static bool y16_to_y8(const uint8_t src[], int count, uint8_t dst[]);
    // dst[i] = src[i] >> 2; dst may be src or overlap it.
    static bool y16_to_y14(const uint16_t src[], int count, uint16_t dst[]);
    // Grey RGB888 stretched between the frame's minimum and maximum (all 0
    // for a frame of equal values).
    static bool y16_to_gray_rgb(const uint16_t src[], int count, uint8_t rgb[]);
    // RGB888 from YUYV; count must be even.
    static bool yuyv_to_rgb(const uint8_t src[], int count, uint8_t rgb[]);
    // RGB888 from RGBA (the fourth byte dropped).
    static bool rgba_to_rgb(const uint8_t src[], int count, uint8_t rgb[]);

    // Adjusted copies of an image with the current settings, in the
    // argument's format. The results come from a small pool of images that
    // are rewritten only after every holder has dropped them.
    QImage adjust_contrast(QImage image);
    QImage adjust_sharpness(QImage image);
    QImage adjust_brightness(QImage image);

    bool set_contrast(unsigned value);
    unsigned get_contrast() const { return unsigned(contrast); }
    bool set_sharpness(unsigned value);
    unsigned get_sharpness() const { return unsigned(sharpness); }
    bool set_brightness(unsigned value);
    int get_brightness() const { return brightness; }

    bool set_resolution(int w, int h);
    QSize resolution() const { return QSize(width, height); }
    bool set_fps(int value);
    int get_fps() const { return fps; }
    bool set_frame_size(QSize size);
    bool set_target_size(QSize size);
    QSize frame_size() const;
    QSize target_size() const;
    std::pair<double, double> scale_ratios() const;
    bool map_to_target(QPoint p, int out[2]) const;
    bool map_to_frame(QPoint p, int out[2]) const;

    // Temperature range of a rendered dual-light picture (raw values of its
    // temperature data) and whether pixels outside it are greyed.
    void set_temp_range(uint16_t low, uint16_t high);
    void set_temp_range_enabled(bool enabled);
    std::pair<uint16_t, uint16_t> temp_range() const { return {temp_range_low, temp_range_high}; }
    bool is_temp_range_enabled() const { return temp_range_flag; }

    // Clears the stream's width, height and frame rate and resets both
    // frame detectors.
    void reset();

    // The frame detectors. Switching one on hands it the stream's size and
    // frame rate and the parameters; false at the first refusal.
    bool enable_gain_switch(bool on, const GainSwitchParams& params);
    bool enable_overexposure_guard(bool on, const OverExposureParams& params);
    bool set_exposure_gain(int gain);
    bool exposure_gain_known() const;
    // Runs the gain-switch and then the over-exposure detector on one frame's
    // temperature part.
    bool process_frame(const uint16_t temp[]);
    // Forwards the detectors' signals as this object's (made by the
    // constructor; a repeated call adds nothing).
    void connect_detectors();

    // The processor's own palette selector and isotherm.
    bool set_palette(int code);
    int get_palette() const;
    bool apply_palette(const uint8_t grey[], int count, uint8_t rgb[]) const;
    bool isotherm_color(const uint16_t temp[], int temp_count, const uint8_t grey[],
                        const uint8_t rgb_in[], uint8_t rgb_out[]) const;
    void set_isotherm_span(double low_celsius, double high_celsius);

    // Dual-light picture rendering. Renders the record's infrared and
    // visible images in the fusion mode into out (picture_buffer_size bytes:
    // picture_size RGB888 pixels, or the grey infrared image in modes 4 and
    // 5); 0 on success, -1 when the record cannot be rendered. The fusion
    // context stays in place for the caller to release.
    int process_picture(Thpix_AllData_t record, int mode, float distance, int strength, uint8_t* out);
    // Size of the fused picture of a record; the one rule for the renderer
    // and for whoever allocates its output.
    static QSize picture_size(const Thpix_AllData_t& record);
    // Bytes that process_picture may write for a record.
    static qint64 picture_buffer_size(const Thpix_AllData_t& record);
    // The record's four version bytes as decimal numbers joined by ".".
    static void picture_version(QString* text, const Thpix_AllData_t* record);
    // 100, 200, ... 1100 select "YP0100" ... "YP1100" for dual-light pictures.
    bool set_dual_palette(int code);
    QString dual_palette() const { return dual_palette_name; }
    // Index of the entry of a falling distance table nearest to value (the
    // smaller distance on a tie).
    static int find_nearest(const float* table, int count, float value);

    // Reads exactly `length` bytes of the file into buffer; false (and
    // logged) when the file is missing or shorter, the rest of the buffer
    // then keeps its bytes.
    static bool read_file(const QByteArray& path, void* buffer, qint64 length);
    // Replaces the file with `length` bytes; false (old file kept) on failure.
    static bool write_file(const QByteArray& path, const void* data, qint64 length);
    static void sort_values(QList<uint16_t>& values);

signals:
    void sig_switch_gain(AutoSwitchGain::SwitchGainType_e switch_type);
    void sig_close_shutter();
    void sig_ffc();

private:
    PaletteSelector palette_selector;
    int32_t width = 0;
    int32_t height = 0;
    int32_t fps = 0;
    bool temp_range_flag = true;
    uint16_t temp_range_low = 0;
    uint16_t temp_range_high = 65535;
    IsothermColor isotherm;
    CoordMapper coord_mapper;
    AutoSwitchGain gain_switch{this};
    AvoidOverExposure over_exposure{this};
    QString dual_palette_name;
    int32_t contrast = 128;
    int32_t brightness = 128;
    int32_t sharpness = 128;
    ImagePool result_pool;
};

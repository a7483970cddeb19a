#pragma once

#include "shape_pixels.h"
#include "thermcorr.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace temperature_namespace {

struct PixelStats;

// Temperature measurement: the shapes drawn on the image, their statistics
// (lowest, highest, average with positions) corrected for each shape's
// environment, and the temperature-curve workbook.
class Temperature : public QObject
{
    Q_OBJECT
public:
    enum ItemType_e { Item_Point = 0, Item_Line = 1, Item_Rect = 2, Item_Arc = 3, Item_Poly = 4 };
    Q_ENUM(ItemType_e)

    static constexpr int max_shapes_per_kind = 10;
    static constexpr int env_kinds = 6; // the five shape kinds and the whole frame
    static constexpr int env_slot_count = env_kinds * max_shapes_per_kind;
    static constexpr EnvParams initial_env{0.25f, 0.95f, 0.5f, 25.0f, 25.0f};

    Temperature();
    ~Temperature() override;

    // Shapes and statistics.
    void update_shapes(const QVariantMap& message);
    void set_image_size(uint width, uint height);
    // `temp` holds `count` raw values (1/16 kelvin) of the current frame; a
    // null or short frame gives empty result lists.
    QVariantList measure_all(const uint16_t* temp, size_t count);
    void clear_results();
    void clear_shapes();

    // Correction and environment.
    bool get_correct_table();
    void set_gain_mode(uint8_t mode);
    int temp_correct(const EnvParams* env, float t, float* out);
    void set_default_env(float distance, float emissivity, float humidity, float ambient, float reflected);
    EnvParams default_env() const;
    void set_unit(const QString& text);

    // Temperature-curve workbook.
    bool save_temp_record(const QVariantMap& record);
    QString record_dir() const;

private:
    using ResultList = QList<QList<float>>;

    void add_shape(int kind, const QVariantList& values);
    void delete_shape(int kind);
    void store_env(const QVariantList& values);
    // True the first time a correction fails with `code` since the last load.
    bool first_correction_error(int code);
    int shape_count(int kind) const;
    void rebuild_pixel_lists();
    void append_entry(const PixelStats& stats, const EnvParams& env, uint32_t now, ResultList& results);
    void append_list_entry(const PixelList& pixels, const uint16_t* temp, const EnvParams& env, uint32_t now,
                           ResultList& results);

    QString unit;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t gain_mode = 1;
    std::vector<uint16_t> correct_table; // empty until a table is loaded
    // Correction failures already logged since the last table load, by code:
    // a refusing table would otherwise log on every measurement.
    std::vector<int> logged_correction_errors;
    EnvParams default_params = initial_env;
    std::vector<PixelPos> points;
    std::vector<ShapeCorners> lines;
    std::vector<ShapeCorners> rects;
    std::vector<CircleShape> circles;
    std::vector<PixelList> line_pixel_lists;
    std::vector<PixelList> rect_pixel_lists;
    std::vector<PixelList> circle_pixel_lists;
    QVariantList last_result;
    ResultList point_results;
    ResultList line_results;
    ResultList rect_results;
    ResultList circle_results;
    ResultList poly_results;
    ResultList frame_results;
    EnvParams env_table[env_slot_count];
};

} // namespace temperature_namespace

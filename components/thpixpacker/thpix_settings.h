/*
 * Keeps a picture's settings in one structure whose initial values show what has not been set.
 * Single numbers start at the marker for their type, so code must compare with that marker and not
 * with zero. Texts start empty, and the tables and correction bytes start at zero, so their
 * content alone cannot tell unset from zero. Each object has its own tables, and copying one
 * copies them too.
 */
#pragma once

#include "packer_types.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

// This and the next constant count 16-bit values, not bytes: the tables take 7168 and 65536 bytes.
constexpr int kDistTableValues = 3584;
constexpr int kNucTableValues = 32768;
constexpr int kCorrectionBytes = 216;

// The settings a picture carries from its version text up to the fusion
// size, each at its unset marker until set. The writer keeps one; the
// reader holds one too, with empty version texts.
struct ThpixSettings
{
    QString version;
    QString sign;
    int32_t picture_type = kUnsetInt;
    int32_t display_type = kUnsetInt;
    int32_t rotate = kUnsetInt;
    int32_t mir_flip = kUnsetInt;
    int32_t org_color = kUnsetInt;
    int32_t color_switchable = kUnsetInt;
    int32_t cur_color = kUnsetInt;
    PackerDataBlock blocks[3]; // infrared, temperature, visible light

    QString fact_version;
    int32_t fact_ems = kUnsetInt;
    int32_t fact_tau = kUnsetInt;
    int32_t fact_ta = kUnsetInt;
    int32_t fact_tu = kUnsetInt;
    int32_t fact_dist = kUnsetInt;
    // The 64-bit fields use the same kUnsetInt marker, widened.
    int64_t fact_a0 = kUnsetInt;
    int64_t fact_b0 = kUnsetInt;
    int64_t fact_a1 = kUnsetInt;
    int64_t fact_b1 = kUnsetInt;
    int32_t fact_p[3] = {kUnsetInt, kUnsetInt, kUnsetInt};
    uint16_t rel_sensor_temp = kUnsetWord;
    uint16_t rel_shutter_temp = kUnsetWord;
    uint16_t rel_lens_temp = kUnsetWord;
    uint8_t status_gain = kUnsetByte;
    uint8_t status_env_correct = kUnsetByte;
    uint8_t status_dist_correct = kUnsetByte;
    uint8_t status_temp_map = kUnsetByte;
    std::vector<uint16_t> dist_table = std::vector<uint16_t>(kDistTableValues, 0);
    std::vector<uint16_t> nuc_t_table = std::vector<uint16_t>(kNucTableValues, 0);
    // Both lengths start at the full size while the tables hold only zeros, so a non-zero length
    // does not mean that a table was filled.
    uint32_t dist_table_length = kDistTableValues;
    uint32_t nuc_t_table_length = kNucTableValues;

    float env_temp = kUnsetFloat;
    float dist = kUnsetFloat;
    float ems = kUnsetFloat;
    float hum = kUnsetFloat;
    float ref_temp = kUnsetFloat;
    int32_t temp_unit = kUnsetInt;
    int32_t center_temp = kUnsetInt;
    int32_t max_temp = kUnsetInt;
    int32_t min_temp = kUnsetInt;
    int32_t shape_count = kUnsetInt;
    // The pointers own nothing. In a copy of the settings they still point to the shapes they
    // pointed to before.
    std::vector<const PackerShape*> node_array; // scratch for building the shape list
    QList<PackerShape> points;
    QList<PackerShape> lines;
    QList<PackerShape> rectangles;
    QList<PackerShape> circles;

    int32_t mix_type = kUnsetInt;
    float fusion_intensity_ratio = kUnsetFloat;
    float offset_adjustment = kUnsetFloat;
    uint8_t correction[kCorrectionBytes] = {};
    uint8_t mix_product_type = kUnsetByte;
    uint16_t fusion_width = kUnsetWord;
    uint16_t fusion_height = kUnsetWord;
};

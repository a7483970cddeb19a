/*
 * Loads the distance correction table for the current gain mode, applies it to single temperatures
 * and manages the environment parameters it needs. get_correct_table has to succeed once before
 * temp_correct can work. Correction errors are logged once per code, and each load attempt starts
 * that record afresh. Environment values live in two places: default_params, and one slot per
 * shape in env_table.
 */
#include "correction_table_file.h"
#include "logger.h"
#include "temperature.h"

#include <QDebug>
#include <QDir>

#include <algorithm>

namespace temperature_namespace {

namespace {

// The correction library interpolates its table trilinearly.
constexpr int correction_mode = THERMCORR_MODE_TRILINEAR;

QString table_file(uint8_t gain_mode)
{
    switch (gain_mode) {
    case 1:
        return QStringLiteral("tau_bin/tau_high_gain.bin");
    case 0:
        return QStringLiteral("tau_bin/tau_low_gain.bin");
    // Any other mode has no file, so the load ends as a failed open.
    default:
        return QString();
    }
}

} // namespace

bool Temperature::get_correct_table()
{
    write_log("debug", "Temperature::get_correct_table gain_mode:%d", int(gain_mode));
    // Cleared before the outcome is known, so even after a failed load each error is logged once
    // more.
    logged_correction_errors.clear();
    const QString name = table_file(gain_mode);
    // Replaces correct_table only when the new table is valid; on the failure paths below it keeps
    // its former content.
    const TableReadResult_t r = read_correction_table(name, correct_table);
    switch (r.status) {
    case TableReadStatus_e::Ok:
        write_log("debug", "Temperature::get_correct_table finished");
        return true;
    case TableReadStatus_e::OpenFailed:
        write_log("error", "file open fail");
        // The table path is relative, so the working directory shows where the file was looked
        // for.
        qDebug() << "get_correcr_table:" << QDir::currentPath() << name << r.error;
        return false;
    case TableReadStatus_e::ReadFailed:
        write_log("error", "file open fail");
        return false;
    case TableReadStatus_e::Invalid:
        write_log("error", "Temperature::get_correct_table %s is no valid table (%d)", name.toUtf8().constData(),
                  r.check);
        return false;
    }
    return false;
}

// Only records the mode; the table in use changes with the next get_correct_table.
void Temperature::set_gain_mode(uint8_t mode) { gain_mode = mode; }

int Temperature::temp_correct(const EnvParams* env, float t, float* out)
{
    // The library is not called without a table. The code -1 goes through the same once-only
    // record as the library's own codes.
    if (correct_table.empty()) {
        if (first_correction_error(-1))
            write_log("error", "Temperature::temp_correct no correct_table");
        return -1;
    }
    const int r = enhance_distance_temp_correct(env, correct_table.data(), correction_mode, t, out);
    if (r != 0) {
        if (first_correction_error(r))
            write_log("error", "DISTANCE TEMP CORRECT FAILED, %d", r);
        return r;
    }
    return 0;
}

bool Temperature::first_correction_error(int code)
{
    // The list holds one entry per distinct code, so a linear search is enough.
    if (std::find(logged_correction_errors.begin(), logged_correction_errors.end(), code)
        != logged_correction_errors.end())
        return false;
    logged_correction_errors.push_back(code);
    return true;
}

void Temperature::set_default_env(float distance, float emissivity, float humidity, float ambient, float reflected)
{
    // Slots already in env_table are not touched; a slot takes the new defaults when its shape is
    // deleted.
    default_params = {distance, emissivity, humidity, ambient, reflected};
}

EnvParams Temperature::default_env() const { return default_params; }

void Temperature::set_unit(const QString& text) { unit = text; }

void Temperature::store_env(const QVariantList& values)
{
    qDebug() << "env_params:" << values;
    // The seven values are kind, index and the five parameters in the field order of EnvParams.
    if (values.size() < 7) {
        // The function name in this text is part of the fixed log text.
        write_log("error", "Temperature::update_shapes env needs 7 values, got %d", int(values.size()));
        return;
    }
    const int kind = values[0].toInt();
    const int index = values[1].toInt();
    // Both numbers are checked separately, since kind 0 with index 12 would otherwise land in slot
    // 12, which belongs to kind 1.
    if (kind < 0 || kind >= env_kinds || index < 0 || index >= max_shapes_per_kind) {
        // The function name in this text is part of the fixed log text.
        write_log("error", "Temperature::update_shapes env slot of kind %d index %d out of range", kind, index);
        return;
    }
    // Each kind owns ten consecutive slots: kind 2 with index 3 is slot 23, and the highest is 5 *
    // 10 + 9 = 59. The shape itself need not exist yet.
    env_table[kind * max_shapes_per_kind + index] = {values[2].toFloat(), values[3].toFloat(), values[4].toFloat(),
                                                     values[5].toFloat(), values[6].toFloat()};
}

} // namespace temperature_namespace

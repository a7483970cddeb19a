/*
 * Offers two separate stores behind matching sets of calls, so one group and key can hold
 * different values in each.
 */
#pragma once

#include <QSettings>
#include <QVariant>

#include <memory>

// The application's two INI files (UTF-8) relative to the working directory.
class IniSettings
{
public:
    IniSettings();

    // No default is taken: callers have to handle an invalid QVariant for a missing key.
    QVariant value(const QString& group, const QString& key);
    // Returns nothing, so a failed write to disk goes unnoticed by the caller.
    void set_value(const QString& group, const QString& key, const QVariant& value);
    void remove(const QString& group, const QString& key);
    QVariant all_keys(const QString& group);

    QVariant common_value(const QString& group, const QString& key);
    void set_common_value(const QString& group, const QString& key, const QVariant& value);
    void remove_common(const QString& group, const QString& key);

private:
    std::unique_ptr<QSettings> device_settings;
    std::unique_ptr<QSettings> common_settings;
};

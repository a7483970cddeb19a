/*
 * Reads and writes values in two INI files that stay open as QSettings objects for the lifetime of
 * the class. The public methods differ only in the file they choose; the shared helpers enter the
 * group, act on the key and leave the group again.
 */
#include "ini_settings.h"

#include <QStringList>

namespace {

std::unique_ptr<QSettings> open_ini(const QString& path)
{
    auto s = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Has to happen before the first access, or values outside ASCII would not be read and written
    // as UTF-8.
    s->setIniCodec("UTF-8");
    return s;
}

QVariant read(QSettings& s, const QString& group, const QString& key)
{
    // The object is reused, so each beginGroup needs its endGroup: a group left open in "A" would
    // make the next access to "B" go to "A/B".
    s.beginGroup(group);
    // A key that does not exist gives an invalid QVariant.
    QVariant v = s.value(key);
    s.endGroup();
    return v;
}

// Written values are synced at once: a language switch restarts the process.
void write(QSettings& s, const QString& group, const QString& key, const QVariant& value)
{
    s.beginGroup(group);
    s.setValue(key, value);
    s.endGroup();
    s.sync();
}

void erase(QSettings& s, const QString& group, const QString& key)
{
    s.beginGroup(group);
    // QSettings takes an empty key here as the whole group and removes all of its entries.
    s.remove(key);
    s.endGroup();
    s.sync();
}

} // namespace

IniSettings::IniSettings()
    : device_settings(open_ini(QStringLiteral("./kt552_asic_384_640/Settings.ini"))),
      common_settings(open_ini(QStringLiteral("./Common.ini")))
{
}

QVariant IniSettings::value(const QString& group, const QString& key) { return read(*device_settings, group, key); }
void IniSettings::set_value(const QString& group, const QString& key, const QVariant& value) { write(*device_settings, group, key, value); }
void IniSettings::remove(const QString& group, const QString& key) { erase(*device_settings, group, key); }

QVariant IniSettings::all_keys(const QString& group)
{
    device_settings->beginGroup(group);
    // Only keys directly in the group are listed, not those of nested groups; an unknown group
    // gives an empty list.
    QStringList keys = device_settings->childKeys();
    device_settings->endGroup();
    return QVariant(keys);
}

QVariant IniSettings::common_value(const QString& group, const QString& key) { return read(*common_settings, group, key); }
void IniSettings::set_common_value(const QString& group, const QString& key, const QVariant& value) { write(*common_settings, group, key, value); }
void IniSettings::remove_common(const QString& group, const QString& key) { erase(*common_settings, group, key); }

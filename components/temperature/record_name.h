#pragma once

#include <QDateTime>
#include <QString>

namespace temperature_namespace {

// The curve label as it may appear in a file name: every character other
// than an ASCII letter, a digit, '_' or '-' becomes '_', so that the label
// can never leave the record folder.
QString record_label(const QString& label);

// "./record/" + record_label(label) + "_" + yyyyMMdd_hhmmss + ".xlsx".
QString record_file_name(const QString& label, const QDateTime& when);

} // namespace temperature_namespace

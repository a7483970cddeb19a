#pragma once

#include <QString>

// Checks a function-configuration file: under the first top-level key whose
// text contains the device type in hexadecimal, every key of the member named
// group must be a known function label. Problems are logged at "error"; the
// result is the number of unknown labels, -1 when the file cannot be read, is
// not a JSON object or names no such device type.
int check_function_config(int dev_type, const QString& group,
                          const QString& path = QStringLiteral(":/function_config/json/config.json"));

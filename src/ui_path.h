#pragma once

#include <QString>

// A path that the interface sends, as a local path: a "file:" URL becomes
// its local file (escapes decoded), any other text is taken as it is.
QString local_path_from_ui(const QString& text);

#pragma once

#include <QString>

// A version text: not empty, with four groups of digits joined by dots
// somewhere in it.
bool is_version_text(const QString& text);

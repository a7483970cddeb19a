#pragma once

#include "manual_text.h"

#include <QString>

// Writes the title and the sections as an A4 PDF; false when the
// file cannot be written.
bool write_manual(const QString& path, const QString& title, const std::vector<manual_section_t>& sections);

#pragma once

#include <QString>
#include <vector>

struct manual_section_t {
    QString title;
    std::vector<QString> paragraphs;
};

// The chapters of the user manual, in order.
const std::vector<manual_section_t>& manual_sections();

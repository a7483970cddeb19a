#pragma once

#include "icon_painter.h"

// The icons of the picture-analysis bar and the report's default logo.
const std::vector<icon_t>& analysis_icon_table();

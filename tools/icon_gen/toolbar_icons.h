#pragma once

#include "icon_painter.h"

// The icons of the tool bars, the side panel and the recording badge.
const std::vector<icon_t>& toolbar_icon_table();

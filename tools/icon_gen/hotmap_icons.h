#pragma once

#include "icon_painter.h"

// The view buttons of the 3-D page, in file-name order.
const std::vector<icon_t>& hotmap_icon_table();

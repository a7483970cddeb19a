#pragma once
// Run-time camera libraries, relative to the working directory; QLibrary
// adds the platform's suffix.

#define KT552_BASIC_CAMLINK_PATH "kt552_basic/libcamlink"
#define KT552_MODULE_CAMLINK_PATH "kt552_asic_384_640/libcamlink"
#define KT552_MODULE_DEVCTL_PATH "kt552_asic_384_640/libdevctl"

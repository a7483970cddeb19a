#pragma once

#include "camera_cmd_types.h"

#include <QMetaType>
#include <QString>

// Argument types that camera commands carry in their QVariant.
Q_DECLARE_METATYPE(QString*)
Q_DECLARE_METATYPE(gain_e)
Q_DECLARE_METATYPE(gain_e*)
Q_DECLARE_METATYPE(int*)
Q_DECLARE_METATYPE(ffc_auto_params_t)
Q_DECLARE_METATYPE(ffc_auto_params_t*)
Q_DECLARE_METATYPE(stream_src_type_e)
Q_DECLARE_METATYPE(image_level_t)
Q_DECLARE_METATYPE(image_level_t*)
Q_DECLARE_METATYPE(tpd_prop_t)
Q_DECLARE_METATYPE(tpd_prop_t*)

// Registers them under their own names ("gain_e", "QString*", ...).
void register_cmd_metatypes();

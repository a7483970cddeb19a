// Message dispatch of the central module.
#include "centermodule.h"

#include "logger.h"

#include <QCoreApplication>
#include <QDebug>

// After the upgrade check, the message is offered to all five dispatchers in turn; none of them
// reports whether it took it. A type handled in two dispatchers would therefore act twice.
void CenterModule::slot_recieve_from_ui_interation(UiInteration::UiSigType_e type, QVariant data)
{
    qDebug() << "slot_recieve_from_ui_interation:" << int(type) << "," << data;
    // Has to come first: past this point a device change or file opening would already be under
    // way during flashing.
    if (refused_during_upgrade(type))
        return;
    dev_interation(type, data);
    dispatch_picture_commands(type, data);
    dispatch_capture_record(type, data);
    dispatch_hot_map(type, data);
    dispatch_image_adjust(type, data);
}

// Software sharpness and contrast; values arrive as decimal text.
void CenterModule::dispatch_image_adjust(int type, QVariant data)
{
    // Text that is not a whole number, such as "12.5" or "abc", becomes 0 through toInt. A
    // negative one wraps in the unsigned cast: -1 arrives at the setter as 4294967295. The reply
    // to a set is the setter's own result.
    switch (type) {
    case UiInteration::UI_IM_SHARPNESS_SET:
        reply(UiInteration::UI_IM_SHARPNESS_SET, processor.set_sharpness(unsigned(data.toInt())));
        break;
    case UiInteration::UI_IM_SHARPNESS_GET:
        reply(UiInteration::UI_IM_SHARPNESS_GET, int(processor.get_sharpness()));
        break;
    case UiInteration::UI_IM_CONTRAST_SET:
        reply(UiInteration::UI_IM_CONTRAST_SET, processor.set_contrast(unsigned(data.toInt())));
        break;
    case UiInteration::UI_IM_CONTRAST_GET:
        reply(UiInteration::UI_IM_CONTRAST_GET, int(processor.get_contrast()));
        break;
    default:
        break;
    }
}

void CenterModule::dev_interation(int type, QVariant data)
{
    switch (type) {
    case UiInteration::UI_SYS_SIG_CLOSE_ALL:
        qDebug() << "close all";
        // The call returns at once, so the remaining dispatchers still see this message before the
        // event loop ends.
        QCoreApplication::exit(0);
        break;
    // Each type that dispatch_system handles must be listed here to get there.
    case UiInteration::UI_SYS_SIG_SWITCH_LANG:
    case UiInteration::UI_SYS_SIG_UPGRADE:
    case UiInteration::UI_SYS_SIG_USER_MANUAL:
    case UiInteration::UI_SYS_SIG_INSTALL_CODEC:
    case UiInteration::UI_CMD_SIG_FW_UPGRADE:
        dispatch_system(type, data);
        break;
    case UiInteration::UI_DEV_SIG_SCAN:
        reply(UiInteration::UI_DEV_SIG_SCAN, trans.scan());
        break;
    case UiInteration::UI_DEV_SIG_SEL: {
        bool ok = false;
        const int index = data.toInt(&ok);
        // Unreadable data is passed as -1. Without the ok flag it would turn into 0, which could
        // be taken for a real index.
        select_device(ok ? index : -1);
        break;
    }
    case UiInteration::UI_DEV_SIG_PRODUCT_TYPE: {
        const QString name = trans.product_type();
        qDebug() << "UI_DEV_SIG_PRODUCT_TYPE:" << name;
        write_log("debug", "UI_DEV_SIG_PRODUCT_TYPE: %s", name.toUtf8().constData());
        reply(UiInteration::UI_DEV_SIG_PRODUCT_TYPE, name);
        break;
    }
    case UiInteration::UI_DEV_SIG_STOP:
        stop_device(data.toString());
        break;
    case UiInteration::UI_OFFLINE_GENERATE_REPORT:
    case UiInteration::UI_OFFLINE_SET_IMAGE:
    case UiInteration::UI_OFFLINE_PATH:
        report_message(type, data);
        break;
    default:
        break;
    }
}

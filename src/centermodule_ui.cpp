// Message dispatch of the central module.
#include "centermodule.h"

#include <QCoreApplication>
#include <QDebug>

void CenterModule::slot_recieve_from_ui_interation(UiInteration::UiSigType_e type, QVariant data)
{
    qDebug() << "slot_recieve_from_ui_interation:" << int(type) << "," << data;
    dev_interation(type, data);
    dispatch_image_adjust(type, data);
}

// Software sharpness and contrast; values arrive as decimal text.
void CenterModule::dispatch_image_adjust(int type, QVariant data)
{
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
    Q_UNUSED(data);
    switch (type) {
    case UiInteration::UI_SYS_SIG_CLOSE_ALL:
        qDebug() << "close all";
        QCoreApplication::exit(0);
        break;
    default:
        break;
    }
}

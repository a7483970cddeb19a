// Message dispatch of the central module.
#include "centermodule.h"

#include <QCoreApplication>
#include <QDebug>

void CenterModule::slot_recieve_from_ui_interation(UiInteration::UiSigType_e type, QVariant data)
{
    qDebug() << "slot_recieve_from_ui_interation:" << int(type) << "," << data;
    dev_interation(type, data);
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

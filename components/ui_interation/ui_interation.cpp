/*
 * Relays each message with its type and data unchanged, using one slot and signal per direction.
 */
#include "ui_interation.h"

UiInteration::UiInteration(QObject* parent) : QObject(parent) {}

void UiInteration::slot_from_ui(UiInteration::UiSigType_e type, QVariant data)
{
    emit sig_from_ui_to_center(type, data);
}

void UiInteration::slot_to_ui_interation(UiInteration::UiSigType_e type, QVariant data)
{
    emit sig_to_ui(type, data);
}

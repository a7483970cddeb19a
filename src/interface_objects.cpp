/*
 * Makes the bridge and the image objects known to QML by name and registers their image providers
 * with the engine. Call it before loading documents that use these names, since their bindings
 * would otherwise find them undefined.
 */
#include "interface_objects.h"

#include "show_image.h"
#include "ui_interation.h"

#include <QQmlContext>
#include <QQmlEngine>

void publish_interface_objects(QQmlEngine& engine, const interface_objects_t& o)
{
    QQmlContext* context = engine.rootContext();
    context->setContextProperty("display_area_provider", o.display_area);
    context->setContextProperty("thumbnail_area_provider", o.thumbnail_area);
    context->setContextProperty("thumbnail_video_provider", o.thumbnail_video);
    context->setContextProperty("picture_in_picture_provider", o.picture_in_picture);
    // The engine owns and deletes a provider once it is added, so the ShowImage object must not
    // delete it afterwards.
    engine.addImageProvider("DisplayAreaProvider", o.display_area->hand_over_provider());
    engine.addImageProvider("ThumbnailAreaProvider", o.thumbnail_area->hand_over_provider());
    engine.addImageProvider("ThumbnailVideoProvider", o.thumbnail_video->hand_over_provider());
    engine.addImageProvider("PIPProvider", o.picture_in_picture->hand_over_provider());
    context->setContextProperty("ui_interation", o.bridge);
}

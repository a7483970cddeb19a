#pragma once

class QQmlEngine;
class ShowImage;
class UiInteration;

// The objects the interface documents find in their context: the bridge and
// the four image objects with their providers.
struct interface_objects_t {
    UiInteration* bridge;
    ShowImage* display_area;
    ShowImage* thumbnail_area;
    ShowImage* thumbnail_video;
    ShowImage* picture_in_picture;
};

// Publishes them in the engine's root context; the engine takes the image
// providers.
void publish_interface_objects(QQmlEngine& engine, const interface_objects_t& objects);

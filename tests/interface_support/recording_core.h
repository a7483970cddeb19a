#pragma once

#include "show_image.h"
#include "ui_interation.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QVector>

// Stands in for the core behind a real bridge: records every message the
// interface sends and answers requests with scripted messages, synchronously
// as the core does.
class RecordingCore : public QObject
{
    Q_OBJECT
public:
    explicit RecordingCore(QObject* parent = nullptr);

    UiInteration* bridge() { return &bridge_object; }
    ShowImage* display_area() { return &display; }
    ShowImage* thumbnail_area() { return &thumbnail; }
    ShowImage* thumbnail_video() { return &video; }
    ShowImage* picture_in_picture() { return &pip; }

    // Messages received so far, oldest first, as [type, payload] with images
    // replaced by {"width", "height"} maps.
    Q_INVOKABLE QVariantList sent() const;
    Q_INVOKABLE QVariantList types() const;
    Q_INVOKABLE int count_of(int type) const;
    // Payload of the latest message of the type (undefined when none).
    Q_INVOKABLE QVariant last(int type) const;
    Q_INVOKABLE void clear();

    // From now on, answer every message of request_type with the messages
    // [[type, payload], ...], in order.
    Q_INVOKABLE void reply(int request_type, const QVariantList& answers);
    // Sends one message to the interface.
    Q_INVOKABLE void send(int type, const QVariant& data);
    // Hands a filled test image to one of the image objects ("display",
    // "thumbnail", "video", "pip").
    Q_INVOKABLE void send_image(const QString& target, int width, int height, const QString& color);

    static QVariant plain(const QVariant& value);

private:
    void receive(UiInteration::UiSigType_e type, const QVariant& data);

    UiInteration bridge_object;
    ShowImage display;
    ShowImage thumbnail;
    ShowImage video;
    ShowImage pip;
    QVector<QPair<int, QVariant>> received;
    QHash<int, QVariantList> replies;
};

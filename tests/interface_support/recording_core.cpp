/*
 * Test double for the core: messages leaving the bridge enter receive(), which stores them raw and
 * then sends back the scripted replies for that type through the same bridge. The query methods
 * read the stored list and convert payloads with plain() on the way out, so QML tests can compare
 * them as simple values.
 */
#include "recording_core.h"

#include <QColor>
#include <QImage>
#include <QJSValue>

RecordingCore::RecordingCore(QObject* parent) : QObject(parent)
{
    connect(&bridge_object, &UiInteration::sig_from_ui_to_center, this, &RecordingCore::receive);
}

// Unwraps script values first and then recurses through maps and lists, so nested script values
// and images are converted too. A 4 x 3 image becomes {"width": 4, "height": 3}; other types are
// returned unchanged.
QVariant RecordingCore::plain(const QVariant& value)
{
    // Objects and arrays built in QML arrive as script values; the core
    // reads them with toMap and toList.
    if (value.userType() == qMetaTypeId<QJSValue>()) {
        const QJSValue script = value.value<QJSValue>();
        if (script.isArray())
            return plain(value.toList());
        // Wrapped variants and QObjects also count as objects, so they are excluded here and go
        // through toVariant() instead of being turned into maps.
        if (script.isObject() && !script.isVariant() && !script.isQObject())
            return plain(value.toMap());
        return plain(script.toVariant());
    }
    if (value.userType() == QMetaType::QImage) {
        const QImage image = value.value<QImage>();
        return QVariantMap{{"width", image.width()}, {"height", image.height()}};
    }
    if (value.userType() == QMetaType::QVariantMap) {
        QVariantMap out;
        const QVariantMap in = value.toMap();
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(it.key(), plain(it.value()));
        return out;
    }
    if (value.userType() == QMetaType::QVariantList) {
        QVariantList out;
        for (const QVariant& v : value.toList())
            out.append(plain(v));
        return out;
    }
    return value;
}

void RecordingCore::receive(UiInteration::UiSigType_e type, const QVariant& data)
{
    // Recorded before any reply goes out, so code reacting to a reply already finds the request in
    // the list.
    received.append({int(type), data});
    // The loop runs over its own copy, so a reply that leads to reply() or clear() does not
    // disturb it.
    const QVariantList answers = replies.value(int(type));
    for (const QVariant& answer : answers) {
        const QVariantList pair = answer.toList();
        // Entries that are not [type, payload] pairs are skipped.
        if (pair.size() == 2)
            send(pair[0].toInt(), pair[1]);
    }
}

QVariantList RecordingCore::sent() const
{
    QVariantList out;
    // The explicit QVariant keeps each pair as one element; appending a bare QVariantList would
    // splice its two values into the result.
    for (const auto& m : received)
        out.append(QVariant(QVariantList{m.first, plain(m.second)}));
    return out;
}

QVariantList RecordingCore::types() const
{
    QVariantList out;
    for (const auto& m : received)
        out.append(m.first);
    return out;
}

int RecordingCore::count_of(int type) const
{
    int n = 0;
    for (const auto& m : received)
        n += m.first == type;
    return n;
}

QVariant RecordingCore::last(int type) const
{
    for (int i = received.size() - 1; i >= 0; --i)
        if (received[i].first == type)
            return plain(received[i].second);
    return QVariant();
}

void RecordingCore::clear()
{
    // Scripted replies go as well, so reply() has to be called again after a clear.
    received.clear();
    replies.clear();
}

void RecordingCore::reply(int request_type, const QVariantList& answers)
{
    replies.insert(request_type, answers);
}

void RecordingCore::send(int type, const QVariant& data)
{
    bridge_object.slot_to_ui_interation(static_cast<UiInteration::UiSigType_e>(type), data);
}

void RecordingCore::send_image(const QString& target, int width, int height, const QString& color)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(color));
    // A target name other than the three tested here selects the display area.
    ShowImage* show = target == "thumbnail" ? &thumbnail
                    : target == "video"     ? &video
                    : target == "pip"       ? &pip
                                            : &display;
    show->send_image(image);
}

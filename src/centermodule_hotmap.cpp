// The 3-D page's messages and the frames handed to its relief.
#include "centermodule.h"

#include <QQmlApplicationEngine>

#include <cstring>

namespace {

// The image as RGB888 rows without padding.
QByteArray packed_rgb888(const QImage& image)
{
    // An image already in RGB888 is used as it is; other formats are converted, so three bytes per
    // pixel holds below.
    const QImage rgb = image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    const int row_bytes = rgb.width() * 3;
    // May start uninitialized because the loop writes every byte. Copying by row is needed since
    // QImage aligns its lines to 4 bytes: at width 101 a row has 303 bytes of pixels but a line
    // takes 304.
    QByteArray bytes(row_bytes * rgb.height(), Qt::Uninitialized);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(bytes.data() + y * row_bytes, rgb.constScanLine(y), size_t(row_bytes));
    return bytes;
}

} // namespace

// Searches the first root object's whole tree by object name. Null means no engine, no loaded root
// or no such item, and callers test for it.
OpenGlRender* CenterModule::find_render_item() const
{
    if (!engine)
        return nullptr;
    const QList<QObject*> roots = engine->rootObjects();
    if (roots.isEmpty() || !roots.first())
        return nullptr;
    return roots.first()->findChild<OpenGlRender*>(QStringLiteral("obj_opengl_render"));
}

void CenterModule::dispatch_hot_map(int type, QVariant data)
{
    switch (type) {
    case UiInteration::UI_HOTMAP_SIG_START:
        render_item = find_render_item();
        break;
    case UiInteration::UI_HOTMAP_SIG_STOP:
        // The item found at the start: the page is being torn down, so no
        // new search of the object tree.
        if (render_item)
            render_item->deleteLater();
        // deleteLater only schedules the deletion, so the pointer is cleared at once to keep later
        // messages and frames away from the item.
        render_item = nullptr;
        break;
    case UiInteration::UI_HOTMAP_SIG_DIRECTION:
        if (render_item)
            render_item->changeView(OpenGlRender::Direction_e(data.toInt()));
        break;
    case UiInteration::UI_HOTMAP_SIG_ROTATE: {
        const QVariantList d = data.toList();
        if (render_item && d.size() >= 2)
            render_item->rotate(d[0].toFloat(), d[1].toFloat());
        break;
    }
    case UiInteration::UI_HOTMAP_SIG_ZOOM:
        if (render_item)
            render_item->zoom(data.toFloat());
        break;
    default:
        break;
    }
}

// Called by get_frame for frames that are not fused. It returns before copying anything unless the
// 3-D page has set render_item; grey must hold at least w * h bytes.
void CenterModule::hand_to_relief(const uint8_t* grey, int w, int h, const QImage& main_image)
{
    if (!render_item || !grey || w <= 0 || h <= 0 || main_image.isNull())
        return;
    // Both arrays are copies, so the relief does not depend on buffers reused for the next frame.
    // Two sizes are passed because the main image can be a visible picture larger or smaller than
    // w x h.
    render_item->setData(QByteArray(reinterpret_cast<const char*>(grey), w * h), packed_rgb888(main_image),
                         QSize(w, h), main_image.size());
}

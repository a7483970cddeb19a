#include "app_window.h"

#include "app_main.h"
#include "centermodule.h"
#include "interface_objects.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

QQuickWindow* load_app_window(CenterModule& center, QQmlApplicationEngine& engine)
{
    register_qml_types();
    publish_interface_objects(engine, {center.interation_object(), center.display_area_provider(),
                                       center.thumbnail_area_provider(), center.thumbnail_video_provider(),
                                       center.picture_in_picture_provider()});
    engine.load(QUrl("qrc:/main.qml"));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    center.qml_init(&engine);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void click(QQuickWindow* window, QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

/*
 * Exercises two links between the application and its QML side: the UiInteration object that
 * relays typed messages both ways, and the image provider that ShowImage feeds. The message tests
 * attach a spy or a handler first, then call a slot and check what was emitted by the time the
 * call returned. The image tests push frames into ShowImage and read them back through
 * requestImage, as a QML engine would.
 */
#include "app_main.h"
#include "show_image.h"
#include "ui_interation.h"

#include <QFile>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(Bridge, EveryMessageNameAndNumber)
{
    QFile table(QStringLiteral(ZENTIQ_SOURCE_DIR) + "/tests/fixtures/ui_sig_types.txt");
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    const QMetaEnum e = QMetaEnum::fromType<UiInteration::UiSigType_e>();
    int rows = 0;
    while (!table.atEnd()) {
        // A row is a number and a name with one space between, such as "46 UI_CAP_START". A
        // doubled space would give three parts and end the test at the size check.
        const QList<QByteArray> f = table.readLine().trimmed().split(' ');
        ASSERT_EQ(f.size(), 2);
        EXPECT_EQ(e.keyToValue(f[1].constData()), f[0].toInt()) << f[1].constData();
        ++rows;
    }
    EXPECT_EQ(rows, 125);
    EXPECT_EQ(e.keyCount(), 125);
    // Values must equal their positions, so the enumeration runs from 0 to 124 without gaps or
    // duplicates.
    for (int i = 0; i < e.keyCount(); ++i)
        EXPECT_EQ(e.value(i), i);
}

TEST(Bridge, AnswerArrivesBeforeRequestReturns)
{
    UiInteration bridge;
    QSignalSpy to_ui(&bridge, &UiInteration::sig_to_ui);
    // Sender and handler share a thread, so this runs inside slot_from_ui. That is why the spy can
    // be checked right after the call without an event loop.
    QObject::connect(&bridge, &UiInteration::sig_from_ui_to_center, [&](UiInteration::UiSigType_e type, QVariant data) {
        EXPECT_EQ(type, UiInteration::UI_IM_SHARPNESS_SET);
        EXPECT_EQ(data.toInt(), 128); // decimal text converts
        bridge.slot_to_ui_interation(type, true);
    });
    bridge.slot_from_ui(UiInteration::UI_IM_SHARPNESS_SET, QStringLiteral("128"));
    ASSERT_EQ(to_ui.size(), 1);
    EXPECT_EQ(to_ui[0][0].value<UiInteration::UiSigType_e>(), UiInteration::UI_IM_SHARPNESS_SET);
    EXPECT_TRUE(to_ui[0][1].value<QVariant>().toBool());
}

TEST(Bridge, QmlSeesTypeAndEnumeration)
{
    register_qml_types();
    EXPECT_NE(QMetaType::type("UiInteration:UiSigType_e"), int(QMetaType::UnknownType));
    QQmlEngine engine;
    UiInteration bridge;
    QSignalSpy from_ui(&bridge, &UiInteration::sig_from_ui_to_center);
    // Has to be set before create(), since Component.onCompleted runs during creation and looks
    // this name up.
    engine.rootContext()->setContextProperty("ui_interation", &bridge);
    QQmlComponent c(&engine);
    c.setData("import QtQml 2.12\nimport ui_interation_type 1.0\n"
              "QtObject { property int cap: UiInteration.UI_CAP_START\n"
              "  property int toast: UiInteration.UI_SIG_COMMON_TOAST\n"
              "  Component.onCompleted: ui_interation.slot_from_ui(UiInteration.UI_DEV_SIG_SEL, 2) }",
              QUrl("qrc:/probe.qml"));
    std::unique_ptr<QObject> o(c.create());
    ASSERT_TRUE(o) << c.errorString().toStdString();
    EXPECT_EQ(o->property("cap").toInt(), 46);
    EXPECT_EQ(o->property("toast").toInt(), 124);
    ASSERT_EQ(from_ui.size(), 1);
    EXPECT_EQ(from_ui[0][0].value<UiInteration::UiSigType_e>(), UiInteration::UI_DEV_SIG_SEL);
    EXPECT_EQ(from_ui[0][1].value<QVariant>().toInt(), 2);
}

TEST(ImageProviders, ServeLatestImageAtRequestedSize)
{
    ShowImage show;
    QSignalSpy refresh(&show, &ShowImage::callQmlRefreshImg);
    ImageProvider* p = show.provider();
    // Starts at an impossible size so that the check for 0x0 proves requestImage wrote it.
    QSize size(-5, -5);
    EXPECT_TRUE(p->requestImage("", &size, QSize()).isNull());
    EXPECT_EQ(size, QSize(0, 0));

    QImage first(200, 100, QImage::Format_RGB888);
    first.fill(Qt::red);
    QImage second(200, 100, QImage::Format_RGB888);
    second.fill(Qt::blue);
    show.send_image(first);
    show.send_image(second);
    EXPECT_EQ(refresh.size(), 2);

    // A request scales only when both sides are positive, and it keeps the aspect ratio: 200x100
    // into 50x50 uses min(0.25, 0.5), giving 50x25. The reported size stays that of the source
    // image.
    const struct { QSize requested; QSize expected; } cases[] = {
        {QSize(), QSize(200, 100)}, {QSize(0, 0), QSize(200, 100)}, {QSize(50, 0), QSize(200, 100)},
        {QSize(0, 50), QSize(200, 100)}, {QSize(50, 50), QSize(50, 25)}, {QSize(400, 400), QSize(400, 200)},
    };
    for (const auto& c : cases) {
        const QImage img = p->requestImage("ignored", &size, c.requested);
        EXPECT_EQ(img.size(), c.expected) << c.requested.width() << "x" << c.requested.height();
        EXPECT_EQ(size, QSize(200, 100));
        EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::blue));
    }
}

TEST(ImageProviders, ProviderOwnershipCanBeHandedOver)
{
    ImageProvider* handed;
    {
        ShowImage show;
        handed = show.hand_over_provider();
    }
    // Still alive after its ShowImage is gone: the new owner deletes it.
    handed->set_image(QImage(4, 4, QImage::Format_RGB888));
    // A null size pointer must be accepted.
    EXPECT_EQ(handed->requestImage("", nullptr, QSize()).size(), QSize(4, 4));
    delete handed;
}

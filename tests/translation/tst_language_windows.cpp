// The application window started in German, Russian, Japanese and Chinese,
// with the file menu and its language submenu open: the catalogue of the
// stored language is installed at start, no text is wider than its place
// or its control, and every character has a glyph in the font it is drawn
// with. The screenshots stay in the build folder.
#include "app_window.h"
#include "header_constants.h"
#include "ini_settings.h"
#include "simcam.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QTextLayout>

namespace {

struct language_case_t {
    const char* own_name;
    const char* suffix;
    const char* curve_title; // "Temperature curve" in this language
};

const language_case_t language_cases[] = {
    {"Deutsch", "deu_DEU", "Temperaturkurve"},
    {"Русский", "rus_RUS", "Температурная кривая"},
    {"日本語", "ja_JA", "温度曲線"},
    {"简体中文", "zh_CN", "温度曲线"},
};

bool is_text_item(const QQuickItem* item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// The visible text items below `item`.
void collect_texts(QQuickItem* item, QList<QQuickItem*>& out)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if (is_text_item(item) && !item->property("text").toString().isEmpty())
        out << item;
    for (QQuickItem* child : item->childItems())
        collect_texts(child, out);
}

// The nearest control (button, menu item, ...) holding the item.
const QQuickItem* holding_control(const QQuickItem* item)
{
    for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (p->inherits("QQuickControl"))
            return p;
    return nullptr;
}

QString describe(const QQuickItem* item)
{
    return '"' + item->property("text").toString() + "\" in " + QString::fromLatin1(item->metaObject()->className());
}

// Texts cut short: wider than the place they are given (elided, clipped) or
// reaching outside their control.
QStringList overflowing(const QList<QQuickItem*>& texts)
{
    QStringList out;
    for (const QQuickItem* t : texts) {
        const bool wraps = t->property("wrapMode").toInt() != 0;
        if (!wraps && t->implicitWidth() > t->width() + 1)
            out << describe(t) + QString(": needs %1 px, has %2").arg(t->implicitWidth()).arg(t->width());
        if (t->property("truncated").toBool())
            out << describe(t) + ": truncated";
        const QQuickItem* control = holding_control(t);
        if (!control || control->width() <= 0)
            continue;
        const QRectF c = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        const qreal used = wraps ? t->width() : t->implicitWidth();
        const qreal left = t->mapToScene(QPointF(0, 0)).x();
        const qreal align = t->property("horizontalAlignment").toInt();
        // Centred and right-aligned texts grow from their middle or right edge.
        const qreal start = align == Qt::AlignHCenter ? left + (t->width() - used) / 2
                            : align == Qt::AlignRight ? left + t->width() - used
                                                      : left;
        if (start < c.left() - 1 || start + used > c.right() + 1)
            out << describe(t) + QString(": spans %1..%2 px, its %3 %4..%5")
                                     .arg(start).arg(start + used)
                                     .arg(control->metaObject()->className()).arg(c.left()).arg(c.right());
    }
    return out;
}

// Characters drawn with no glyph (glyph 0) in the item's font or Qt's
// fallbacks for it.
QStringList missing_glyphs(const QList<QQuickItem*>& texts)
{
    QStringList out;
    for (const QQuickItem* t : texts) {
        const QString text = t->property("text").toString();
        QTextLayout layout(text, t->property("font").value<QFont>());
        layout.beginLayout();
        while (layout.createLine().isValid()) {
        }
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            if (run.glyphIndexes().contains(0))
                out << describe(t) + " in " + run.rawFont().familyName();
    }
    return out;
}

class LanguageWindowTest : public testing::TestWithParam<language_case_t>
{
protected:
    void SetUp() override
    {
        simcam_reset();
        workdir = std::make_unique<TestWorkdir>(true);
        IniSettings().set_value("Lang", "CurLanguage", QString::fromUtf8(GetParam().own_name));
        QCoreApplication::setOrganizationName(app_name);
        app = std::make_unique<AppWindow>();
        ASSERT_TRUE(app->window);
    }
    void TearDown() override
    {
        app.reset();
        const QStringList warnings = qml_warnings(log.warnings());
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        workdir.reset();
        simcam_reset();
    }

    // Opens the entry of the menu bar or of an open menu showing `text`.
    ::testing::AssertionResult open_entry(const QString& text)
    {
        QQuickItem* entry = item_with_text(app->window, text);
        if (!entry)
            return ::testing::AssertionFailure() << "no entry " << text.toStdString();
        app->click(entry);
        QTest::qWait(400); // the menu's opening transition
        return ::testing::AssertionSuccess();
    }

    MessageLog log;
    std::unique_ptr<TestWorkdir> workdir;
    std::unique_ptr<AppWindow> app;
};

} // namespace

TEST_P(LanguageWindowTest, MenusShowTheLanguageWithinTheirControls)
{
    const language_case_t& c = GetParam();
    // The stored language's catalogue is installed before the documents load.
    EXPECT_EQ(QCoreApplication::translate("BottomMenu", "Temperature curve"), QString::fromUtf8(c.curve_title));
    EXPECT_TRUE(app->window->title().startsWith("Zentiq View")) << app->window->title().toStdString();

    ASSERT_TRUE(open_entry(QCoreApplication::translate("TopMenu", "File") + "(F)"));
    ASSERT_TRUE(open_entry(QCoreApplication::translate("TopMenu", "Language")));
    // The language submenu lists every language by its own name.
    for (const char* name : {"简体中文", "繁體中文", "日本語", "Русский", "Українська", "Čeština"})
        EXPECT_TRUE(item_with_text(app->window, QString::fromUtf8(name))) << name;

    const QImage shot = app->window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QStringLiteral(ZQ_SCREENSHOT_DIR) + "/language_" + c.suffix + ".png"));

    QList<QQuickItem*> texts;
    collect_texts(app->window->contentItem(), texts);
    EXPECT_GT(texts.size(), 20);
    const QStringList too_wide = overflowing(texts);
    EXPECT_TRUE(too_wide.isEmpty()) << too_wide.join('\n').toStdString();
    const QStringList no_glyph = missing_glyphs(texts);
    EXPECT_TRUE(no_glyph.isEmpty()) << no_glyph.join('\n').toStdString();
}

// The checks see a text cut short by its control, one reaching outside it, and
// a character no font draws.
TEST(LanguageWindowChecks, SeeOverflowAndMissingGlyphs)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.12\n"
                      "import QtQuick.Templates 2.12 as T\n"
                      "Item {\n"
                      "  width: 400; height: 100\n"
                      "  T.Control { width: 60; contentItem: Text { text: 'Connecting device'; elide: Text.ElideRight } }\n"
                      "  T.Control { x: 100; width: 60; Text { x: 10; text: 'Connecting device' } }\n"
                      "  Text { y: 50; text: 'Fits' }\n"
                      "  Text { y: 70; text: '\\uE000' }\n"
                      "}\n",
                      QUrl("qrc:/checks.qml"));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    QList<QQuickItem*> texts;
    collect_texts(qobject_cast<QQuickItem*>(root.get()), texts);
    ASSERT_EQ(texts.size(), 4);
    const QStringList too_wide = overflowing(texts);
    // The elided one is short of room, cut, and outside its control; the
    // other only outside its control.
    ASSERT_EQ(too_wide.size(), 4) << too_wide.join('\n').toStdString();
    EXPECT_TRUE(too_wide[0].contains("needs") && too_wide[1].contains("truncated")) << too_wide.join('\n').toStdString();
    EXPECT_TRUE(too_wide[3].contains("spans 110..")) << too_wide[3].toStdString();
    const QStringList no_glyph = missing_glyphs(texts);
    ASSERT_EQ(no_glyph.size(), 1) << no_glyph.join('\n').toStdString();
    EXPECT_TRUE(no_glyph[0].contains(QChar(0xE000)));
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWindowTest, testing::ValuesIn(language_cases),
                         [](const testing::TestParamInfo<language_case_t>& info) {
                             return std::string(info.param.suffix);
                         });

// The compiled-in interface resources: every image a document names is
// there, every file of the resource folders is compiled in, and the committed
// images are what the generator draws.
#include "analysis_icons.h"
#include "hotmap_icons.h"
#include "icon_painter.h"
#include "palette.h"
#include "palette_strip.h"
#include "toolbar_icons.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The source tree's files are the reference: the tests compare what lies on disk with what the
// program carries as resources.
const QString qml_dir = QStringLiteral(ZENTIQ_SOURCE_DIR) + "/qml";

QStringList files_below(const QString& dir, const QStringList& patterns)
{
    QStringList out;
    QDirIterator it(dir, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    // QDirIterator promises no order, so the list is sorted to make it comparable with another
    // sorted list.
    out.sort();
    return out;
}

// Returns the largest difference found in one channel of one pixel, 0 for equal pictures. Both
// must have the same size, because the loops follow a and read b at the same place.
int max_channel_difference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                              qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

} // namespace

TEST(InterfaceResources, EveryNamedImageIsCompiledIn)
{
    // The capture leaves out the qrc scheme, since QFile wants the same resource with a bare
    // colon: qrc:/image/a.png is looked up as :/image/a.png.
    const QRegularExpression named("qrc:(/image/[A-Za-z0-9_/]+\\.(png|ico))");
    int names = 0;
    for (const QString& document : files_below(qml_dir, {"*.qml", "*.js"})) {
        QFile f(qml_dir + "/" + document);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        auto it = named.globalMatch(QString::fromUtf8(f.readAll()));
        while (it.hasNext()) {
            const QString path = ":" + it.next().captured(1);
            EXPECT_TRUE(QFile::exists(path)) << document.toStdString() << " names " << path.toStdString();
            ++names;
        }
    }
    // Guards the loop itself: with a wrong folder or a pattern that matches nothing, the test
    // would otherwise pass without checking one name.
    EXPECT_GT(names, 20);
}

TEST(InterfaceResources, EveryDocumentAndImageFileIsCompiledIn)
{
    const QStringList files = files_below(qml_dir + "/ui", {"*.qml", "*.js"});
    // A known document must be in the list, or an empty listing would pass the loop below.
    EXPECT_TRUE(files.contains("Display.qml"));
    for (const QString& f : files)
        EXPECT_TRUE(QFile::exists(":/ui/" + f)) << f.toStdString();
    EXPECT_TRUE(QFile::exists(":/main.qml"));
    for (const QString& f : files_below(qml_dir + "/image", {"*"}))
        EXPECT_TRUE(QFile::exists(":/image/" + f)) << f.toStdString();
}

TEST(InterfaceResources, CommittedIconsAreTheGeneratorsDrawing)
{
    std::vector<icon_t> icons = icon_table();
    // begin and end come from two separate calls, so each table function must return a reference
    // to one lasting container; returned by value, the two iterators would belong to different
    // copies.
    icons.insert(icons.end(), toolbar_icon_table().begin(), toolbar_icon_table().end());
    icons.insert(icons.end(), analysis_icon_table().begin(), analysis_icon_table().end());
    icons.insert(icons.end(), hotmap_icon_table().begin(), hotmap_icon_table().end());
    for (const icon_t& icon : icons) {
        // Compared premultiplied: the colour of a transparent pixel is not stored.
        const QImage committed =
            QImage(qml_dir + "/image/" + icon.file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // An image file that is missing or unreadable gives a null image, which the conversion
        // keeps null, so this catches both.
        ASSERT_FALSE(committed.isNull()) << icon.file;
        const QImage drawn = render_icon(icon).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Has to stop the test on a mismatch, because the comparison below reads both images at
        // the same coordinates.
        ASSERT_EQ(committed.size(), drawn.size()) << icon.file;
        // Blending may round differently on other processors.
        EXPECT_LE(max_channel_difference(committed, drawn), 2) << icon.file;
    }
}

TEST(InterfaceResources, CommittedPaletteStripsShowThePaletteTables)
{
    QStringList names;
    for (const palette_strip_t& strip : palette_strip_table())
        names << QString(strip.name) + ".png";
    QStringList sorted_names = names;
    sorted_names.sort();
    // Equality in both directions: a strip without a file fails, and so does a leftover file that
    // no strip names.
    EXPECT_EQ(files_below(qml_dir + "/image/palette", {"*.png"}), sorted_names);
    EXPECT_EQ(names.size(), 11);

    build_palette_map();
    // A ramp with grey level g at position g, so that after the palette is applied column x of a
    // strip must show the colour of level x.
    uint8_t grey[256];
    for (int g = 0; g < 256; ++g)
        grey[g] = uint8_t(g);
    for (const palette_strip_t& strip : palette_strip_table()) {
        uint8_t rgb[256 * 3];
        ASSERT_EQ(apply_palette(strip.palette, 256, grey, rgb), 0) << strip.palette;
        const QImage committed =
            QImage(qml_dir + "/image/palette/" + strip.name + ".png").convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(committed.size(), QSize(256, 20)) << strip.name;
        // Every row repeats the same 256 colours. They are compared exactly, since PNG loses
        // nothing and no blending is involved, and only over the 768 bytes of colour, whatever
        // padding a scan line may have.
        for (int y = 0; y < committed.height(); ++y)
            ASSERT_EQ(std::memcmp(committed.constScanLine(y), rgb, sizeof rgb), 0) << strip.name << " row " << y;
    }
}

TEST(InterfaceResources, UserManualIsACompiledInPdf)
{
    QFile manual(":/user_manual.pdf");
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    const QByteArray pdf = manual.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-1."));
    // Trimmed first because a line break may follow the end marker.
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // Its pages, and the title in the document information (UTF-16).
    EXPECT_GE(pdf.count("/Type /Page\n"), 2);
    const QString title = QStringLiteral("Zentiq user manual");
    QByteArray utf16;
    // Big-endian UTF-16 by hand: a zero byte, then the character, so "Z" becomes 00 5A. This holds
    // only while the title stays within Latin-1.
    for (QChar ch : title)
        utf16 += '\0' + QByteArray(1, char(ch.unicode()));
    // The bytes FE FF are the byte order mark that tells a PDF reader that the string is UTF-16.
    EXPECT_TRUE(pdf.contains("/Title (\xfe\xff" + utf16 + ")"));
}

// Draws the interface images into the given image folder (qml/image): the
// icons, and the palette strips from the built-in palette tables.
#include "analysis_icons.h"
#include "hotmap_icons.h"
#include "icon_painter.h"
#include "palette_strip.h"
#include "toolbar_icons.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

// Returns 2 for a wrong argument count, 1 when a folder or an image could not be written, and 0
// when every image was saved.
int main(int argc, char* argv[])
{
    // Built before the argument check because it removes Qt's own options from argc, and before
    // any drawing because Qt's painting of text and fonts relies on it.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <image folder>\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // A failed image is counted and the loops go on, so one run reports every image that could not
    // be written.
    int failures = 0;
    for (const std::vector<icon_t>* table :
         {&icon_table(), &toolbar_icon_table(), &analysis_icon_table(), &hotmap_icon_table()})
        for (const icon_t& icon : *table) {
            const QString path = dir.filePath(icon.file);
            if (!render_icon(icon).save(path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                ++failures;
            }
        }
    const QDir palette_dir(dir.filePath("palette"));
    if (!QDir().mkpath(palette_dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(palette_dir.path()));
        return 1;
    }
    for (const palette_strip_t& strip : palette_strip_table()) {
        const QString path = palette_dir.filePath(QString(strip.name) + ".png");
        const QImage image = render_palette_strip(strip);
        // The null test catches a palette the lookup refused; it is counted like a failed write
        // and prints the same message.
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

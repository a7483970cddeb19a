/*
 * Turns the output of poppler's programs into values that a test can compare. Each query starts a
 * program on the PDF and waits for it, and what it printed is parsed here; pages are rendered
 * through a temporary PNG instead. A failed program gives an empty or null result or zero, with no
 * error of its own. The viewport offset needs no PDF and comes from Qt's own page layout.
 */
#include "pdf_probe.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Runs the program to its end; true when it succeeded.
bool run(const QString& program, const QStringList& args, QByteArray* output = nullptr)
{
    QProcess p;
    p.start(program, args);
    // A program that cannot be started, takes over a minute, crashes or returns an error code
    // gives false, and `output` is left as it was.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (output)
        *output = p.readAllStandardOutput();
    return true;
}

QByteArray output_of(const QString& program, const QStringList& args)
{
    QByteArray out;
    run(program, args, &out);
    return out;
}

} // namespace

namespace pdf_probe {

QString text(const QString& pdf)
{
    // The dash as output file sends the text to standard output.
    return QString::fromUtf8(output_of("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"}));
}

QVector<pdf_word_t> words(const QString& pdf)
{
    const QString html = QString::fromUtf8(output_of("pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"}));
    QVector<pdf_word_t> out;
    // Matches page tags and words in one pass, so they come in document order: a page tag raises
    // the counter, and the words after it belong to that page.
    static const QRegularExpression tag(
        R"re(<page [^>]*>|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        out.push_back({page, box, m.captured(5)});
    }
    return out;
}

int page_count(const QString& pdf)
{
    const QString info = QString::fromUtf8(output_of("pdfinfo", {pdf}));
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QImage render_page(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("page");
    const QString n = QString::number(page);
    // First and last page are the same, and with -singlefile the result is named page.png without
    // a number. The image is loaded before the temporary folder is deleted on return.
    if (!run("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", n, "-l", n, "-singlefile", pdf, base}))
        return QImage();
    return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

QStringList fonts(const QString& pdf)
{
    QStringList lines = QString::fromUtf8(output_of("pdffonts", {pdf})).split('\n', Qt::SkipEmptyParts);
    // Skips the column titles and the dashed line below them; an empty list stays empty.
    return lines.mid(2);
}

QPoint viewport_offset_300dpi()
{
    // Declared before the writer, so it outlives the writer that refers to it. Nothing is painted,
    // as the default margins are all that is read.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    return writer.pageLayout().paintRectPixels(300).topLeft();
}

} // namespace pdf_probe

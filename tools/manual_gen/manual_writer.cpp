/*
 * Builds the whole manual as one text document and prints it page by page into a PDF. write_manual
 * opens the file, fills the document through add_block, and then lays it out against the PDF
 * device. The paint device and the page size must be set before the pages are counted, since both
 * decide where the lines and pages break.
 */
#include "manual_writer.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// A paragraph with `space_after` device pixels below it.
void add_block(QTextCursor& cursor, const QString& text, qreal point_size, bool bold, qreal space_after)
{
    QTextBlockFormat block;
    block.setBottomMargin(space_after);
    QTextCharFormat chars;
    chars.setFontPointSize(point_size);
    chars.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    cursor.insertBlock(block, chars);
    cursor.insertText(text);
}

} // namespace

bool write_manual(const QString& path, const QString& title, const std::vector<manual_section_t>& sections)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setCreator(title);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setResolution(300);

    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QTextCursor cursor(&doc);
    // Pixels per typographic point, 300 / 72 or about 4.17, because block margins are in device
    // pixels while font sizes are in points. The 18 points below the title become 75 pixels.
    const qreal point = writer.resolution() / 72.0;
    add_block(cursor, title, 22, true, 18 * point);
    for (const manual_section_t& section : sections) {
        add_block(cursor, section.title, 15, true, 6 * point);
        for (const QString& paragraph : section.paragraphs)
            add_block(cursor, paragraph, 11, false, 6 * point);
    }

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // Laid out at the writer's resolution, one page of the document per PDF page.
    doc.documentLayout()->setPaintDevice(&writer);
    const QSizeF page = writer.pageLayout().paintRectPixels(writer.resolution()).size();
    doc.setPageSize(page);
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        // Starting the painter already opens the first page, so a new one is needed only from the
        // second on.
        if (i > 0)
            writer.newPage();
        painter.save();
        // The document is one tall column of pages. Page i is moved up by i page heights to the
        // top of the sheet, and the clip, given in document coordinates, limits the drawing to
        // that page.
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(0, i * page.height()), page);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    // Ending the painter completes the PDF, so the file error is read after it to include failures
    // in those last writes.
    return painter.end() && file.error() == QFileDevice::NoError;
}

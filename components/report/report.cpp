/*
 * Draws a measurement report as a PDF in memory and saves it under a time-stamped name in the
 * report folder. generate_report_pdf() drives it: render_pdf() draws the head, then the table
 * below it, and the finished bytes go to disk in one step. The picture comes from the last
 * set_image() call, so that has to happen first; the measurements arrive with each request.
 */
#include "report.h"

#include "header_constants.h"
#include "logger.h"
#include "report_file.h"
#include "report_page.h"

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>

Report::Report(QObject* parent)
    : QObject(parent), folder(report_dir)
{
    ensure_folder(folder);
}

void Report::set_image(const QVariant& data)
{
    // A variant that holds no image yields a null one, which replaces the earlier picture.
    image = data.value<QImage>();
    qDebug() << "set_image" << data << image;
}

QString Report::report_path() { return QDir(folder).absolutePath(); }

void Report::set_report_path(const QString& path)
{
    if (path.isEmpty() || path == folder)
        return;
    // The new folder is kept even if it cannot be created now; generate_report_pdf() tries again
    // and reports the failure.
    folder = path;
    ensure_folder(folder);
}

bool Report::ensure_folder(const QString& path) { return QDir(path).exists() || QDir().mkpath(path); }

// y is moved down by the row height of 100, so successive calls stack their rows.
void Report::draw_table_row(QPainter& painter, int& y, const QStringList& cells)
{
    if (cells.isEmpty())
        return;
    painter.setFont(report_table_font());
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The last column is 100 wider than the others: a width of 2350 with 9 cells gives eight of
    // 250 and one of 350.
    int cell = (painter.viewport().width() - 100) / cells.size();
    int x = 0;
    for (int i = 0; i < cells.size(); ++i) {
        if (i == cells.size() - 1)
            cell += 100;
        const QRect rect(x, y, cell, 100);
        // Long texts wrap inside their cell instead of running into the next.
        painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, cells.at(i));
        painter.drawRect(rect);
        x += cell;
    }
    y += 100;
}

void Report::draw_table(QPainter& painter, QPdfWriter& writer, int y, const QVariantMap& params)
{
    draw_table_row(painter, y,
                   {tr("Item"), tr("Lowest Temp"), tr("Highest Temp"), tr("Average Temp"), tr("Distance"),
                    tr("Emissivity"), tr("Humidity"), tr("Environment Temp"), tr("Annotation")});
    const int h = painter.viewport().height();
    const QVariantMap results = params.value("tempResult").toMap();
    // The map iterates in key order, so rows are sorted by label.
    for (auto it = results.cbegin(); it != results.cend(); ++it) {
        const QString& label = it.key();
        const QVariantList result = it.value().toList();
        const QVariantList conditions = params.value(conditions_key(label)).toList();
        // Guards the fixed positions read below; an incomplete entry is left out of the table.
        if (result.size() < 3 || conditions.size() < 4)
            continue;
        const QStringList row{label,
                              fixed2(result.at(0)),
                              fixed2(result.at(1)),
                              fixed2(result.at(2)),
                              fixed2(conditions.at(0)),
                              fixed2(conditions.at(1)),
                              fixed2(conditions.at(2)),
                              fixed2(conditions.at(3)),
                              params.value(label + "comments").toString()};
        qDebug() << "===================list" << row;
        draw_table_row(painter, y, row);
        // Checked after a row, for the next one: that starts at h - 200 at the latest and so ends
        // at least 100 above the bottom edge.
        if (h - 200 < y) {
            writer.newPage();
            y = 0;
        }
    }
}

QByteArray Report::render_pdf(const QVariantMap& params)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Set before painting begins, since the fixed pixel sizes used for the layout count in
        // this resolution.
        writer.setResolution(300);
        QPainter painter;
        if (!painter.begin(&writer))
            return QByteArray();
        qDebug() << "generate_report_pdf" << painter.viewport() << writer.pageLayout().fullRectPixels(300);
        const int section = draw_report_head(painter, params, image);
        draw_table(painter, writer, section + 150, params);
        // Ending the painter completes the PDF, so bytes may be used only after this succeeds.
        if (!painter.end())
            return QByteArray();
    }
    return bytes;
}

bool Report::generate_report_pdf(const QVariantMap& params)
{
    // Repeated here because the folder may have vanished since it was set.
    if (!ensure_folder(folder)) {
        write_log("error", "generate_report_pdf cannot create the report folder %s", folder.toUtf8().constData());
        return false;
    }
    const QString path = QDir(folder).absoluteFilePath(
        "Report_" + QDateTime::currentDateTime().toString("yyyyMMdd_hhmmss_zzz") + ".pdf");
    const QByteArray document = render_pdf(params);
    QString error;
    if (document.isEmpty()) {
        error = QStringLiteral("the document could not be drawn");
    } else if (save_whole_file(path, document, &error)) {
        // The report counts as written whether or not a viewer opens.
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return true;
    }
    write_log("error", "generate_report_pdf %s, error: %s", path.toUtf8().constData(), error.toUtf8().constData());
    return false;
}

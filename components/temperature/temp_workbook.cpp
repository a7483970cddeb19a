/*
 * Writes temperature samples and a line chart to an xlsx file through libxlsxwriter.
 * write_temp_workbook creates the workbook under a temporary name, lets fill_sheet add the
 * content, closes it and only then renames it to the target. A failure at any of these steps
 * removes the temporary file and is reported as false.
 */
#include "temp_workbook.h"

#include <QDateTime>
#include <QFile>

#include <xlsxwriter.h>

#include <cstdio>

namespace temperature_namespace {

namespace {

// The chart size is set through scale factors relative to these dimensions: 800 / 480 is about
// 1.67 across.
constexpr double default_chart_width = 480.0;
constexpr double default_chart_height = 288.0;

// The returned array is a temporary, so its constData() is valid only until the end of the calling
// statement.
QByteArray utf8(const QString& text) { return text.toUtf8(); }

// Fills the default worksheet; false when the library refused a call.
bool fill_sheet(lxw_workbook* wb, lxw_worksheet* ws, const TempWorkbook_t& book)
{
    bool ok = true;
    // One refused call makes the result false for good, though the remaining cells are still
    // written.
    auto check = [&ok](lxw_error e) { ok = ok && e == LXW_NO_ERROR; };

    check(worksheet_write_string(ws, 0, 0, utf8(book.time_header).constData(), nullptr));
    check(worksheet_write_string(ws, 0, 1, utf8(book.lowest_header).constData(), nullptr));
    check(worksheet_write_string(ws, 0, 2, utf8(book.highest_header).constData(), nullptr));
    check(worksheet_write_string(ws, 0, 3, utf8(book.average_header).constData(), nullptr));

    // A merge writes its text itself (H ... M, rows 1 to 3).
    lxw_format* centred = workbook_add_format(wb);
    format_set_align(centred, LXW_ALIGN_VERTICAL_CENTER);
    const QString merged[] = {book.start_text, book.end_text, book.unit_text};
    // Rows and columns count from 0 in the library, so columns 7 to 12 are H to M.
    for (lxw_row_t row = 0; row < 3; ++row)
        check(worksheet_merge_range(ws, row, 7, row, 12, utf8(merged[row]).constData(), centred));

    lxw_row_t row = 1;
    for (const TempSample_t& s : book.samples) {
        const QString time = QDateTime::fromSecsSinceEpoch(s.time).toString(QStringLiteral("hh:mm:ss"));
        check(worksheet_write_string(ws, row, 0, utf8(time).constData(), nullptr));
        check(worksheet_write_number(ws, row, 1, double(s.lowest), nullptr));
        check(worksheet_write_number(ws, row, 2, double(s.highest), nullptr));
        check(worksheet_write_number(ws, row, 3, double(s.average), nullptr));
        ++row;
    }

    lxw_chart* chart = workbook_add_chart(wb, LXW_CHART_LINE);
    if (!chart)
        return false;
    // Formula rows count from 1 and the header takes the first: 3 samples end in row 4, giving
    // $B$2:$B$4.
    const int last_row = book.samples.size() + 1;
    for (const char* column : {"B", "C", "D"}) {
        // =Sheet1!$B$2:$B$<last row>
        const QByteArray range = QByteArray("=") + QByteArray(ws->name) + "!$" + column + "$2:$" + column + "$"
            + QByteArray::number(last_row);
        if (!chart_add_series(chart, nullptr, range.constData()))
            return false;
    }
    lxw_chart_options options{};
    options.x_scale = 800.0 / default_chart_width;
    options.y_scale = 300.0 / default_chart_height;
    check(worksheet_insert_chart_opt(ws, 4, 8, chart, &options));
    return ok;
}

} // namespace

bool write_temp_workbook(const QString& path, const TempWorkbook_t& book)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray part = target + ".part";
    lxw_workbook* wb = workbook_new(part.constData());
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    const bool filled = ws && fill_sheet(wb, ws, book);
    // Closing writes the file and also frees the workbook with its sheets, formats and charts, so
    // it has to run even when filling failed.
    const bool closed = workbook_close(wb) == LXW_NO_ERROR;
    // The part file lies in the same folder as the target, so the rename does not have to cross
    // file systems.
    if (!filled || !closed || std::rename(part.constData(), target.constData()) != 0) {
        std::remove(part.constData());
        return false;
    }
    return true;
}

} // namespace temperature_namespace

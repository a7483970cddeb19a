#pragma once

#include <QString>
#include <QVector>

namespace temperature_namespace {

struct TempSample_t {
    float lowest;
    float highest;
    float average;
    qint64 time; // seconds since the epoch
};

// Everything a temperature-curve workbook shows; the texts come translated.
struct TempWorkbook_t {
    QString time_header;
    QString lowest_header;
    QString highest_header;
    QString average_header;
    QString start_text; // H1
    QString end_text;   // H2
    QString unit_text;  // H3
    QVector<TempSample_t> samples;
};

// Writes the workbook to `path`: the headers in A1 ... D1, the merged cells
// H1:M1, H2:M2 and H3:M3 (vertically centred), one row per sample from row
// 2 (time as local "hh:mm:ss" text, then the three temperatures), and a line
// chart of 800 x 300 pixels anchored at I5 with one series per temperature
// column. The file appears only when complete; false when anything failed.
bool write_temp_workbook(const QString& path, const TempWorkbook_t& book);

} // namespace temperature_namespace

/*
 * Builds the workbook's file name from a curve label and a time, after replacing unsuitable
 * characters in the label.
 */
#include "record_name.h"

namespace temperature_namespace {

QString record_label(const QString& label)
{
    QString safe = label;
    for (QChar& c : safe) {
        // Works on UTF-16 units: "a/b 1" becomes "a_b_1", and a character stored as a surrogate
        // pair becomes two underscores.
        const ushort u = c.unicode();
        const bool keep = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
            || u == '-';
        if (!keep)
            c = QLatin1Char('_');
    }
    return safe;
}

QString record_file_name(const QString& label, const QDateTime& when)
{
    return QStringLiteral("./record/") + record_label(label) + QLatin1Char('_')
        + when.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral(".xlsx");
}

} // namespace temperature_namespace

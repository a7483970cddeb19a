/*
 * Loads a correction table into a temporary vector and hands it to the caller only after every
 * check has passed.
 */
#include "correction_table_file.h"

#include "thermcorr.h"

#include <QFile>
#include <QtEndian>

namespace temperature_namespace {

TableReadResult_t read_correction_table(const QString& path, std::vector<uint16_t>& table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {TableReadStatus_e::OpenFailed, file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {TableReadStatus_e::ReadFailed, file.errorString()};
    // An odd byte count cannot be split into 16-bit values, so 5 bytes are refused before any
    // decoding.
    if (bytes.isEmpty() || bytes.size() % 2 != 0)
        return {TableReadStatus_e::Invalid, QString(), THERMCORR_ERR_LENGTH};

    std::vector<uint16_t> loaded(size_t(bytes.size()) / 2);
    for (size_t i = 0; i < loaded.size(); ++i)
        loaded[i] = qFromLittleEndian<uint16_t>(bytes.constData() + 2 * i);
    const int check = thermcorr_table_check(loaded.data(), loaded.size());
    if (check != THERMCORR_OK)
        return {TableReadStatus_e::Invalid, QString(), check};
    // Swapping last is what keeps the caller's old table intact on each earlier return.
    table.swap(loaded);
    return {TableReadStatus_e::Ok, QString()};
}

} // namespace temperature_namespace

/*
 * Loads a picture file into memory and has the coder fill the caller's record from it. Once the
 * file is read, the old record is released and zeroed, then init, the generation check and the
 * unpacking follow; the first of these three to fail sets the result and skips the rest. The
 * file's bytes are freed either way, and the record stays with the caller, who passes it to
 * release or to the next open.
 */
#include "thpix_unpacker.h"

#include "thpix_file.h"
#include "thpix_report.h"

#include <QDebug>

#include <cstdlib>
#include <cstring>

ThpixUnpacker::ThpixUnpacker() : QObject(nullptr)
{
    thpix_log_register(THPIX_LOG_DEBUG);
    report_both("debug", "%s", thpix_coder_version());
}

ThpixUnpacker::~ThpixUnpacker() = default;

int ThpixUnpacker::open(const QString& path, Thpix_AllData_t* record)
{
    if (!record)
        return -1;
    // calloc starts the structure zeroed, before read_file_bytes sees it.
    auto* file = static_cast<File_Info_t*>(std::calloc(1, sizeof(File_Info_t)));
    if (!file) {
        report_both("error", "there is no more space!\n");
        return -1;
    }
    if (!read_file_bytes(path, file)) {
        std::free(file);
        return -1;
    }

    int generation = 0;
    // The generation is fetched here but judged only after a good init, so a file that fails init
    // gives -2 whatever its generation.
    thpix_coder_get_image_version(file->data, file->length, &generation);
    // Must come before the memset, which would lose track of whatever the record still owns.
    thpix_coder_unpack_release(record);
    std::memset(record, 0, sizeof *record);

    int rst = 0;
    Coder_Status_t status = thpix_coder_unpack_init(file->data, file->length, record);
    if (status != THPIX_OK) {
        report_both("error", "thpix_coder_unpack_init FAILED! result %d", int(status));
        rst = -2;
    } else if (generation != THPIX_GENERATION) {
        report_both("error", "thpix coder version is wrong! version type %d", generation);
        rst = -1;
    } else if ((status = thpix_coder_unpack(file->data, file->length, record)) != THPIX_OK) {
        report_both("error", "thpix_coder_unpack FAILED! result %d", int(status));
        rst = -2;
    }
    // Freed with free, so read_file_bytes has to allocate the data with malloc or its relatives.
    std::free(file->data);
    std::free(file);
    return rst;
}

int ThpixUnpacker::release(Thpix_AllData_t* record)
{
    return int(thpix_coder_unpack_release(record));
}

// Prints the settings member, which open does not fill, so these are not the values of the picture
// last read.
void ThpixUnpacker::dump_image_info()
{
    qDebug().noquote() << "// --------------- IMAGE INFO";
    qDebug().noquote() << "thpix_version = " + settings.version;
    qDebug().noquote() << "thpix_sign = " + settings.sign;
    qDebug().noquote().nospace() << "image_org_type = " << settings.picture_type;
    qDebug().noquote().nospace() << "image_disp_type = " << settings.display_type;
    qDebug().noquote().nospace() << "image_rotate = " << settings.rotate;
    qDebug().noquote().nospace() << "image_mir_flip = " << settings.mir_flip;
    qDebug().noquote().nospace() << "image_color_switchable = " << settings.color_switchable;
    qDebug().noquote().nospace() << "image_cur_color = " << settings.cur_color;
}

#pragma once

#include <QString>

// Packs a dual-light picture from the raw dump files of the working
// directory ("ir_frame": 256 × 192 "Y8" declared as 98,304 bytes,
// "vl_frame": 1280 × 720 "RGB", "calib_result.bin": the first 192 bytes of
// the correction values) into the JPEG file at `path`, with a writer of its
// own. The writer's result; -1 without packing when a dump file is missing
// or short.
int pack_raw_dump_picture(const QString& path);

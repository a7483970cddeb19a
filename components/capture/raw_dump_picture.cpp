/*
 * Reads three dump files into buffers of fixed size and, if all three reads succeed, packs them
 * into one dual-light picture. Success and failure both leave through report(), which logs the
 * result before returning it.
 */
#include "raw_dump_picture.h"

#include "image_processor.h"
#include "log_both.h"
#include "thpix_packer.h"

#include <vector>

namespace {

constexpr int kIrWidth = 256;
constexpr int kIrHeight = 192;
// 256 × 192 × 2, twice the pixel count.
constexpr int kIrBytes = 98304;
constexpr int kVlWidth = 1280;
constexpr int kVlHeight = 720;
// 1280 × 720 × 3, three bytes per pixel. Change it together with the width and height.
constexpr int kVlBytes = 2764800;
constexpr int kCalibBytes = 192;

int report(int rst)
{
    log_both("debug", "pack_api_data_to_thpix rst: %d", rst);
    return rst;
}

} // namespace

int pack_raw_dump_picture(const QString& path)
{
    std::vector<uchar> ir(kIrBytes), vl(kVlBytes), calib(kCalibBytes);
    if (!ImageProcessor::read_file("ir_frame", ir.data(), kIrBytes)
        || !ImageProcessor::read_file("vl_frame", vl.data(), kVlBytes)
        || !ImageProcessor::read_file("calib_result.bin", calib.data(), kCalibBytes))
        return report(-1);

    // A writer of its own: the blocks and type set here never reach a capture.
    ThpixPacker packer;
    packer.set_mix_type(1);
    packer.set_picture_type(ThpixPacker::IR_AND_VL);
    // The vectors outlive pack(), so the pointers given here are still valid when it runs.
    packer.set_data(0, ir.data(), kIrWidth, kIrHeight, kIrBytes, THPIX_FORMAT_Y8, 8);
    packer.set_data(2, vl.data(), kVlWidth, kVlHeight, kVlBytes, THPIX_FORMAT_RGB, 8);
    packer.set_correction_asix(calib.data(), kCalibBytes);
    return report(packer.pack(path));
}

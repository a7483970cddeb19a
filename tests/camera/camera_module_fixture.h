#pragma once
// A module binding with a scanned (and optionally opened and streaming)
// simulated camera.

#include "camera_test_support.h"
#include "kt552uvctransferasic_384_640.h"

#include <vector>

class ModuleBinding : public SimcamTest
{
protected:
    Kt552UvcTransferAsic_384_640& module();
    // Scans with the module binding; the records are in `records`.
    bool scan();
    // Scans and opens camera `index` of the module list.
    bool open(int index = 0);
    // The stream request of the open camera for a size and temperature flag.
    stream_start_param_t request(int width, int height, bool with_temp, int fps = 25) const;
    // Opens camera 0 and starts its stream.
    bool open_streaming(int width = 256, int height = 192, bool with_temp = true);
    // One raw frame split into image and temperature in 1/16 K; false when the read fails.
    bool read_frame(std::vector<uint8_t>& image, std::vector<uint16_t>& temp);
    // The temperature value at (x, y) of the last frame read, and its sequence number.
    uint16_t temp_at(int x, int y) const { return temp[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t sequence() const;

    module_device_cfg_t records[DEVICE_CFG_NUM] = {};
    int opened = -1;
    int width = 0;
    int height = 0;
    bool with_temp = false;
    std::vector<uint8_t> image;
    std::vector<uint16_t> temp;

private:
    std::unique_ptr<Kt552UvcTransferAsic_384_640> binding;
};

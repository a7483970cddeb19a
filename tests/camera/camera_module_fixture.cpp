/*
 * Drives the module binding for the camera tests: scan fills the records, open picks one, a stream
 * request is built from it, and each raw frame is split into image and temperature. Later steps
 * rely on state left by earlier ones: request() uses the opened index, and read_frame() sizes its
 * buffer from the width, height and flag stored by open_streaming().
 */
#include "camera_module_fixture.h"

#include "rawsplit.h"

#include <cstring>

// Creates the binding on first use, so a test can prepare its scenario before the libraries are
// loaded.
Kt552UvcTransferAsic_384_640& ModuleBinding::module()
{
    if (!binding)
        binding = std::make_unique<Kt552UvcTransferAsic_384_640>();
    return *binding;
}

bool ModuleBinding::scan() { return module().scan(records); }

// Scans again each time, so the records are fresh. The index must lie within the records; `opened`
// changes only on success.
bool ModuleBinding::open(int index)
{
    if (!scan() || !module().open(&records[index]))
        return false;
    opened = index;
    return true;
}

// Image and temperature both take two bytes per pixel: 256x192 gives 98304 bytes each. Before any
// open, record 0 is used.
stream_start_param_t ModuleBinding::request(int w, int h, bool temperature, int fps) const
{
    stream_start_param_t p = {};
    p.valid = 1;
    p.device = records[opened < 0 ? 0 : opened];
    std::strcpy(p.format, "YUYV");
    p.width = w;
    p.height = h;
    p.has_temp = temperature ? 1 : 0;
    p.image_frame_size = w * h * 2;
    p.temp_frame_size = temperature ? w * h * 2 : 0;
    p.fps = fps;
    p.last_value = STREAM_LAST_VALUE;
    return p;
}

bool ModuleBinding::open_streaming(int w, int h, bool temperature)
{
    if (!open())
        return false;
    const stream_start_param_t p = request(w, h, temperature);
    if (!module().stream_start(&p))
        return false;
    width = w;
    height = h;
    with_temp = temperature;
    return true;
}

// At 256x192 with temperature, raw is 196608 bytes and temp_out gets 49152 values; without it,
// temp_out is empty. Pass the members image and temp if temp_at() or sequence() will be used
// afterwards, since those read the members.
bool ModuleBinding::read_frame(std::vector<uint8_t>& image_out, std::vector<uint16_t>& temp_out)
{
    const int image_size = width * height * 2;
    const int temp_size = with_temp ? image_size : 0;
    std::vector<uint8_t> raw(size_t(image_size + temp_size));
    if (!module().frame_get(raw.data()))
        return false;
    image_out.assign(size_t(image_size), 0);
    temp_out.assign(size_t(temp_size / 2), 0);
    raw_data_cut(raw.data(), image_size, temp_size, image_out.data(), temp_out.data());
    y16_to_y14(temp_out.data(), int(temp_out.size()), temp_out.data());
    return true;
}

// Takes the number from the odd bytes, lowest first: 0x34, 0x12, 0, 0 at 1, 3, 5, 7 give 0x1234.
// The image must hold at least 8 bytes.
uint32_t ModuleBinding::sequence() const
{
    return uint32_t(image[1]) | uint32_t(image[3]) << 8 | uint32_t(image[5]) << 16 | uint32_t(image[7]) << 24;
}

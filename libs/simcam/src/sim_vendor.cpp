// The camera's USB I2C channel: plain registers, the camera-side preview
// control and the vendor-command mailbox (packet in two writes, answer read
// back). Vendor reads answer values of a 16-bit memory that tests fill.
#include "sim_devices.h"
#include "sim_errors.h"
#include "sim_exports.h"

namespace simcam {

namespace {

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

uint32_t swap_halves(uint32_t v) { return v << 16 | v >> 16; }

void put_be16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v & 0xFF));
}

// Runs the command whose packet was completed by the second half.
int run_vendor_command(State& s, const uint8_t* high)
{
    const uint16_t code = uint16_t(s.packet_low[0] | s.packet_low[1] << 8);
    const uint32_t address1 = swap_halves(be32(s.packet_low + 4));
    const uint32_t address2 = swap_halves(be32(high));
    const uint32_t length = be32(high + 4);
    if (length > VDCMD_MAX_ANSWER_LEN)
        return E_INVAL;
    std::vector<uint8_t> answer;
    auto value_at = [&s](uint32_t a) {
        auto it = s.vendor_memory.find(a);
        return it == s.vendor_memory.end() ? uint16_t(0) : it->second;
    };
    switch (code) {
    case 0x8611:   // one value at the first address
        put_be16(answer, value_at(address1));
        break;
    case 0x8911:   // seven values from the first address on
    case 0x8C11:   // seven values from the second address on
        for (uint32_t i = 0; i < 7; ++i)
            put_be16(answer, value_at((code == 0x8911 ? address1 : address2) + i));
        break;
    default:
        return E_INVAL;
    }
    answer.resize(length, 0);
    s.vendor_answer = answer;
    return E_OK;
}

// Checks the transfer and records it; the camera index or a negative error.
int checked(Call& c, void* handle, const i2c_usb_xfer_t* xfer, bool write)
{
    if (c.failed)
        return c.failure_code;
    const int index = module_camera(c.s, handle);
    if (index < 0)
        return index;
    if (!xfer || xfer->dev_addr != VDCMD_I2C_DEV_ADDR || xfer->length > 256 || (xfer->length > 0 && !xfer->data))
        return E_INVAL;
    I2cRecord r;
    r.write = write;
    r.dev_addr = xfer->dev_addr;
    r.reg = xfer->reg_addr;
    r.length = xfer->length;
    r.timeout_ms = xfer->timeout_ms;
    if (write)
        r.data.assign(xfer->data, xfer->data + xfer->length);
    c.s.i2c.push_back(r);
    return index;
}

} // namespace

namespace module {

int i2c_write(void* handle, i2c_usb_xfer_t* xfer)
{
    Call c("i2c_usb_data_write");
    const int index = checked(c, handle, xfer, true);
    if (index < 0)
        return index;
    State& s = c.s;
    const std::vector<uint8_t> bytes(xfer->data, xfer->data + xfer->length);
    switch (xfer->reg_addr) {
    case VDCMD_REG_PACKET_LOW:
        if (bytes.size() != 8)
            return E_INVAL;
        std::copy(bytes.begin(), bytes.end(), s.packet_low);
        return E_OK;
    case VDCMD_REG_PACKET_HIGH:
        if (bytes.size() != 8)
            return E_INVAL;
        return run_vendor_command(s, bytes.data());
    case VDCMD_REG_PREVIEW:
        // 0F 02 stops the camera-side preview.
        s.cameras[size_t(index)].cam_side_preview = !(bytes.size() >= 2 && bytes[0] == 0x0F && bytes[1] == 0x02);
        s.registers[xfer->reg_addr] = bytes;
        return E_OK;
    default:
        s.registers[xfer->reg_addr] = bytes;
        return E_OK;
    }
}

int i2c_read(void* handle, i2c_usb_xfer_t* xfer)
{
    Call c("i2c_usb_data_read");
    const int index = checked(c, handle, xfer, false);
    if (index < 0)
        return index;
    State& s = c.s;
    std::vector<uint8_t> source;
    if (xfer->reg_addr == VDCMD_REG_ANSWER)
        source = s.vendor_answer;
    else if (s.registers.count(xfer->reg_addr))
        source = s.registers[xfer->reg_addr];
    source.resize(xfer->length, 0);
    std::copy(source.begin(), source.end(), xfer->data);
    s.i2c.back().data = source;
    return E_OK;
}

} // namespace module
} // namespace simcam

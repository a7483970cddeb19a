#include "capture_test_support.h"

#include "thpix_packer.h"

#include <cstdlib>
#include <cstring>

capture_frame_t test_frame(int w, int h, int palette)
{
    capture_frame_t f;
    f.width = w;
    f.height = h;
    f.palette = palette;
    f.grey = QByteArray(2 * w * h, '\0');
    for (int i = 0; i < w * h; ++i)
        f.grey[i] = char((i * 7) & 0xff);
    f.temp.resize(2 * w * h);
    auto* t = reinterpret_cast<uint16_t*>(f.temp.data());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t[y * w + x] = uint16_t((273.15 + 20 + x) * 16);
    return f;
}

QImage solid_image(int w, int h, QColor colour)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(colour);
    return img;
}

void load_capture(ThpixPacker& packer, const capture_frame_t& frame, const capture_camera_t& camera,
                  const Thpix_AllData_t& source)
{
    set_capture_frame(packer, frame, source);
    set_fixed_capture_settings(packer, camera, source);
}

ShapeRecord::ShapeRecord() = default;

ShapeRecord::~ShapeRecord()
{
    for (temp_measure_shape_info_t* n : nodes)
        std::free(n);
}

temp_measure_shape_info_t* ShapeRecord::add(int type, int x1, int y1, int x2, int y2, const char* label)
{
    auto* n = static_cast<temp_measure_shape_info_t*>(std::calloc(1, sizeof(temp_measure_shape_info_t)));
    n->type = uint8_t(type);
    n->x1 = uint16_t(x1);
    n->y1 = uint16_t(y1);
    n->x2_or_r1 = uint16_t(x2);
    n->y2_or_r2 = uint16_t(y2);
    std::strncpy(n->label, label, sizeof n->label - 1);
    if (nodes.empty())
        record.temp_measure_shape_info = n;
    else
        nodes.back()->next = n;
    nodes.push_back(n);
    record.temp_measure_num = uint16_t(nodes.size());
    return n;
}

QColor centre_colour(const QString& path)
{
    const QImage img(path);
    if (img.isNull())
        return QColor();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

// ThpixPacker: the two camera descriptions.

#include "thpix_packer.h"

namespace {

// Takes each given part of a description: a non-empty text, a float other
// than the unset marker.
void merge_camera_info(CameraInfo& target, const QByteArray& manufacturer, const QByteArray& desc,
                       const QByteArray& pn, const QByteArray& sn, const QByteArray& fw_version, float aperture_value,
                       float focal_len)
{
    // The two arrays pair up by index, so texts[i] and fields[i] must name the same part. A new
    // text needs an entry at the same place in both arrays and a larger loop bound. Because fields
    // holds pointers, the loop assigns straight into target.
    const QByteArray* texts[] = {&manufacturer, &desc, &pn, &sn, &fw_version};
    QByteArray* fields[] = {&target.manufacturer, &target.desc, &target.pn, &target.sn, &target.fw_version};
    for (int i = 0; i < 5; ++i) {
        if (!texts[i]->isEmpty())
            *fields[i] = *texts[i];
    }
    // The marker is compared exactly, so it must arrive as kUnsetFloat itself and not as a
    // computed value. Passing it keeps an earlier value and cannot take one back.
    if (aperture_value != kUnsetFloat)
        target.aperture_value = aperture_value;
    if (focal_len != kUnsetFloat)
        target.focal_len = focal_len;
}

// Unlike merge_camera_info, which passes over an empty text, this reports it with -1. The field
// keeps its former text in that case.
int set_text(QByteArray& field, const QByteArray& text)
{
    if (text.isEmpty())
        return -1;
    field = text;
    return 0;
}

// Same contract as set_text: the unset marker gives -1 and leaves the field as it was. Other
// values are stored without a range check.
int set_float(float& field, float value)
{
    if (value == kUnsetFloat)
        return -1;
    field = value;
    return 0;
}

} // namespace

// Calls add up: a first call with desc and a second with just sn leave both stored. The result is
// 0 even when no part was given.
int ThpixPacker::set_ir_camera_info(const QByteArray& manufacturer, const QByteArray& desc, const QByteArray& pn,
                                    const QByteArray& sn, const QByteArray& fw_version, float aperture_value,
                                    float focal_len)
{
    merge_camera_info(ir_camera, manufacturer, desc, pn, sn, fw_version, aperture_value, focal_len);
    return 0;
}

int ThpixPacker::set_vl_camera_info(const QByteArray& manufacturer, const QByteArray& desc, const QByteArray& pn,
                                    const QByteArray& sn, const QByteArray& fw_version, float aperture_value,
                                    float focal_len)
{
    merge_camera_info(vl_camera, manufacturer, desc, pn, sn, fw_version, aperture_value, focal_len);
    return 0;
}

// These overloads replace the whole description instead of merging. Empty texts and unset markers
// inside info overwrite what was stored, which is the way to clear a part again.
int ThpixPacker::set_ir_camera_info(const CameraInfo& info) { return set_camera_info(0, info); }
int ThpixPacker::set_vl_camera_info(const CameraInfo& info) { return set_camera_info(1, info); }

// Here which is 0 for ir_camera and 1 for vl_camera. Another number gives -1 with both
// descriptions untouched.
int ThpixPacker::set_camera_info(int which, const CameraInfo& info)
{
    if (which == 0)
        ir_camera = info;
    else if (which == 1)
        vl_camera = info;
    else
        return -1;
    return 0;
}

// The single-part setters refuse an empty text through set_text, so they can change a part but not
// clear it.
int ThpixPacker::set_ir_manufacturer(const QByteArray& text) { return set_text(ir_camera.manufacturer, text); }
int ThpixPacker::set_ir_desc(const QByteArray& text) { return set_text(ir_camera.desc, text); }
int ThpixPacker::set_ir_pn(const QByteArray& text) { return set_text(ir_camera.pn, text); }
int ThpixPacker::set_ir_sn(const QByteArray& text) { return set_text(ir_camera.sn, text); }
int ThpixPacker::set_ir_fw_version(const QByteArray& text) { return set_text(ir_camera.fw_version, text); }
int ThpixPacker::set_vl_manufacturer(const QByteArray& text) { return set_text(vl_camera.manufacturer, text); }
int ThpixPacker::set_vl_desc(const QByteArray& text) { return set_text(vl_camera.desc, text); }
int ThpixPacker::set_vl_pn(const QByteArray& text) { return set_text(vl_camera.pn, text); }
int ThpixPacker::set_vl_sn(const QByteArray& text) { return set_text(vl_camera.sn, text); }
int ThpixPacker::set_vl_fw_version(const QByteArray& text) { return set_text(vl_camera.fw_version, text); }
int ThpixPacker::set_ir_aperture_value(float value) { return set_float(ir_camera.aperture_value, value); }
int ThpixPacker::set_ir_focal_len(float value) { return set_float(ir_camera.focal_len, value); }
int ThpixPacker::set_vl_aperture_value(float value) { return set_float(vl_camera.aperture_value, value); }
int ThpixPacker::set_vl_focal_len(float value) { return set_float(vl_camera.focal_len, value); }

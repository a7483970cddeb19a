// Measurement results of a stored picture frame, and results written into
// the frame source's shape list.
#include "centermodule.h"

#include "logger.h"
#include "shape_results.h"

#include <climits>
#include <vector>

void CenterModule::update_results_from_file_frame()
{
    const Thpix_AllData_t& r = picture_record;
    const size_t pixels = size_t(r.temp_width) * size_t(r.temp_height);
    // The INT_MAX bound protects the int(pixels) cast further down. A zero width or height makes
    // the product 0 and ends here too, silently, as it simply means there is no picture to
    // measure.
    if (!r.temp_data || pixels == 0 || pixels > size_t(INT_MAX) || r.temp_data_format != THPIX_FORMAT_Y16)
        return;
    // Y16 takes two bytes per pixel: 384 x 288 gives 110592 pixels and needs 221184 bytes. A
    // shorter block would be read past its end by the conversion.
    if (r.temp_data_size < pixels * 2) {
        write_log("error", "CenterModule::update_results_from_file_frame temperature block of %llu bytes for %zu pixels",
                  static_cast<unsigned long long>(r.temp_data_size), pixels);
        return;
    }
    std::vector<uint16_t> kelvin16(pixels);
    ImageProcessor::y16_to_y14(reinterpret_cast<const uint16_t*>(r.temp_data), int(pixels), kelvin16.data());
    const QVariantList results = temperature.measure_all(kelvin16.data(), pixels);
    reply(UiInteration::UI_CMD_SIG_SET_TEMP_POS, results);
    apply_results_to_shapes(results);
}

void CenterModule::apply_results_to_shapes(const QVariantList& results)
{
    // The measurement used picture_record of this object, but the results go to the record held by
    // trans. The reference is const, yet the shape list is reached through it and changed in
    // place.
    const Thpix_AllData_t& view = trans.picture_record();
    apply_shape_results(view.temp_measure_shape_info, view.temp_measure_num, results);
}

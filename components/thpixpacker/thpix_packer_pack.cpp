// ThpixPacker: building the record from the settings and packing it into a
// JPEG file.

#include "thpix_packer.h"

#include "thpix_file.h"
#include "thpix_report.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

// The nodes come from std::calloc in build_shape_list, so they must go back through std::free and
// not delete. A null list is fine and does nothing.
void ThpixPacker::free_shape_list(temp_measure_shape_info_t* node)
{
    while (node) {
        // The link has to be read before the node is freed, since the node's memory may not be
        // touched afterwards.
        temp_measure_shape_info_t* next = node->next;
        std::free(node);
        node = next;
    }
}

// Frees what the record owns: the three data blocks and the shape nodes. The pointers are set to
// null so that a second call frees nothing twice. dist_table and nuc_t_table are left alone
// because write_factory_section points them at memory held by settings.
void ThpixPacker::release_blocks_and_nodes(Thpix_AllData_t* record)
{
    std::free(record->ir_data);
    std::free(record->temp_data);
    std::free(record->vl_data);
    record->ir_data = nullptr;
    record->temp_data = nullptr;
    record->vl_data = nullptr;
    free_shape_list(record->temp_measure_shape_info);
    record->temp_measure_shape_info = nullptr;
}

// Returns -1 when the record cannot be built, otherwise the result of pack_file. The record lives
// on the stack, but its blocks and nodes are on the heap, so both ways out must release them.
int ThpixPacker::pack(const QString& path)
{
    Thpix_AllData_t record;
    // Zeroing comes first because write_block and write_user_section free the pointers they find
    // in the record. Without it they could pass stack garbage to std::free.
    std::memset(&record, 0, sizeof record);
    init_record(&record);
    if (!write_thpix_data_for_pack(&record)) {
        report_both("error", "write_thpix_data_for_pack fail");
        // The type check can fail after write_image_section has already allocated block copies, so
        // the failure path releases them too.
        release_blocks_and_nodes(&record);
        return -1;
    }
    const int rst = pack_file(path, &record);
    release_blocks_and_nodes(&record);
    return rst;
}

// Packs a record the caller has filled. The settings are not applied, and the caller keeps
// ownership, as nothing in the record is freed here. A record without ir_data is refused with -1.
int ThpixPacker::pack_record(const QString& path, const Thpix_AllData_t* record)
{
    if (!record || !record->ir_data)
        return -1;
    return pack_file(path, record);
}

// Reads the file at path, packs the record together with it and saves the result under the same
// path. It returns -3 when reading or saving fails and -2 when the coder or the allocation fails.
// The save comes last, so those coder and memory errors leave before the file is written.
int ThpixPacker::pack_file(const QString& path, const Thpix_AllData_t* record)
{
    File_Info_t file;
    std::memset(&file, 0, sizeof file);
    get_file_bin_data(path, &file);
    if (!file.data)
        return -3;

    // Packing takes two calls: the first yields the size of the result, the second fills a buffer
    // of that size. Both must get the same record and file, or the buffer may not fit.
    unsigned int size = 0;
    Coder_Status_t status = thpix_coder_get_pack_size(record, &file, &size);
    report_both("debug", "cur_file_len = %d", int(size));
    unsigned char* out = nullptr;
    if (status == THPIX_OK) {
        out = static_cast<unsigned char*>(std::malloc(size));
        if (!out) {
            report_both("error", "there is no more space!\n");
            std::free(file.data);
            return -2;
        }
        status = thpix_coder_pack(record, &file, out);
    }
    // The coder has finished with the input by now, so one call covers success and failure. The
    // allocation failure above returns early and therefore frees it itself.
    std::free(file.data);
    if (status != THPIX_OK) {
        report_both("error", "thpix_coder_pack() fail:%d", int(status));
        // When the size call failed, out is still null, which std::free accepts.
        std::free(out);
        return -2;
    }
    const bool saved = save_file_bytes(path, out, size);
    std::free(out);
    return saved ? 0 : -3;
}

namespace {

// One of the record's three data descriptors as it lies in the record.
#pragma pack(push, 1)
struct DataDescriptor
{
    // The fields add up to 8 + 2 + 2 + 2 + 1 + 1 = 16 bytes. Packing to 1 rules out padding, so
    // the struct can be copied over the record's bytes as it is.
    uint64_t size;
    uint16_t format;
    uint16_t width;
    uint16_t height;
    uint8_t bit_num;
    uint8_t reserved;
};
#pragma pack(pop)
// write_block finds descriptors and pointers by index arithmetic instead of by field name. These
// checks stop the build if a change to the record's layout would make that arithmetic land on
// other fields.
static_assert(sizeof(DataDescriptor) == 16, "descriptor size");
static_assert(offsetof(Thpix_AllData_t, temp_data_size) == offsetof(Thpix_AllData_t, ir_data_size) + 16
                  && offsetof(Thpix_AllData_t, vl_data_size) == offsetof(Thpix_AllData_t, ir_data_size) + 32,
              "descriptors follow each other");
// The step of 8 is the size of a pointer on a 64-bit platform, matching the sizeof(uint8_t*) used
// in write_block.
static_assert(offsetof(Thpix_AllData_t, temp_data) == offsetof(Thpix_AllData_t, ir_data) + 8
                  && offsetof(Thpix_AllData_t, vl_data) == offsetof(Thpix_AllData_t, ir_data) + 16,
              "block pointers follow each other");

// Copies the writer's description of block i into the record and replaces
// the record's bytes by the writer's copy when it holds one. A size
// travels only with the bytes it describes, so a description left without
// its copy never claims a block.
void write_block(const PackerDataBlock& block, int i, Thpix_AllData_t* r)
{
    // For i = 1 the descriptor lies 16 bytes past ir_data_size, which is temp_data_size, and the
    // pointer 8 bytes past ir_data, which is temp_data. For i = 2 the steps are 32 and 16, giving
    // the vl fields.
    char* base = reinterpret_cast<char*>(r);
    char* descriptor_at = base + offsetof(Thpix_AllData_t, ir_data_size) + sizeof(DataDescriptor) * size_t(i);
    char* data_at = base + offsetof(Thpix_AllData_t, ir_data) + sizeof(uint8_t*) * size_t(i);
    DataDescriptor d;
    uint8_t* data = nullptr;
    // Copying out with memcpy works at an unaligned address too, which a cast to DataDescriptor*
    // would not promise.
    std::memcpy(&d, descriptor_at, sizeof d);
    std::memcpy(&data, data_at, sizeof data);

    // Starting from the record's own descriptor means an unset part keeps the value found there,
    // and reserved is carried through unchanged.
    if (block.format != kUnsetInt)
        d.format = uint16_t(block.format);
    if (block.width != kUnsetInt)
        d.width = uint16_t(block.width);
    if (block.height != kUnsetInt)
        d.height = uint16_t(block.height);
    if (block.bit_num != kUnsetInt)
        d.bit_num = uint8_t(block.bit_num);
    if (block.holds_copy()) {
        // The old block must come from malloc or be null. It is gone before the new allocation is
        // tried, so after a failure data is null and the size goes to 0 with it; the record holds
        // no dangling pointer.
        std::free(data);
        data = static_cast<uint8_t*>(std::malloc(size_t(block.size)));
        if (data)
            std::memcpy(data, block.data, size_t(block.size));
        else
            report_both("error", "there is no more space!\n");
        d.size = data ? block.size : 0;
    }
    // Descriptor and pointer are written back together, so the record's size and block agree
    // again.
    std::memcpy(descriptor_at, &d, sizeof d);
    std::memcpy(data_at, &data, sizeof data);
}

} // namespace

// Settings still at their unset marker leave what init_record or the caller put into the record.
// The same rule holds in the other section writers.
void ThpixPacker::write_image_section(Thpix_AllData_t* r)
{
    write_version(settings.version, r->thpix_version);
    if (!settings.sign.isEmpty())
        write_data(settings.sign, r->thpix_sign);
    if (settings.picture_type != kUnsetInt)
        r->image_org_type = uint8_t(settings.picture_type);
    if (settings.display_type != kUnsetInt)
        r->image_disp_type = uint8_t(settings.display_type);
    if (settings.rotate != kUnsetInt)
        r->image_rotate = uint8_t(settings.rotate);
    if (settings.mir_flip != kUnsetInt)
        r->image_mir_flip = uint8_t(settings.mir_flip);
    if (settings.color_switchable != kUnsetInt)
        r->image_color_switchable = uint8_t(settings.color_switchable);
    if (settings.cur_color != kUnsetInt)
        r->image_cur_color = uint16_t(settings.cur_color);
    if (settings.org_color != kUnsetInt)
        r->image_org_color = uint16_t(settings.org_color);
    // The index is the order fixed by the assertions above: 0 for ir, 1 for temp and 2 for vl.
    for (int i = 0; i < 3; ++i)
        write_block(settings.blocks[i], i, r);
}

// The marker depends on the type of the setting: kUnsetInt, kUnsetWord, kUnsetByte or kUnsetTime.
// A new field must be compared with the marker its setting starts from, or it would be written
// while unset.
void ThpixPacker::write_factory_section(Thpix_AllData_t* r)
{
    if (settings.fact_ems != kUnsetInt)
        r->fact_ems = uint8_t(settings.fact_ems);
    if (settings.fact_tau != kUnsetInt)
        r->fact_tau = uint8_t(settings.fact_tau);
    if (settings.fact_ta != kUnsetInt)
        r->fact_ta = uint16_t(settings.fact_ta);
    if (settings.fact_tu != kUnsetInt)
        r->fact_tu = uint16_t(settings.fact_tu);
    if (settings.fact_dist != kUnsetInt)
        r->fact_dist = uint16_t(settings.fact_dist);
    if (settings.fact_a0 != kUnsetInt)
        r->fact_a0 = int32_t(settings.fact_a0);
    if (settings.fact_b0 != kUnsetInt)
        r->fact_b0 = int32_t(settings.fact_b0);
    if (settings.fact_a1 != kUnsetInt)
        r->fact_a1 = int32_t(settings.fact_a1);
    if (settings.fact_b1 != kUnsetInt)
        r->fact_b1 = int32_t(settings.fact_b1);
    if (settings.rel_sensor_temp != kUnsetWord)
        r->fact_rel_sensor_temp = settings.rel_sensor_temp;
    if (settings.rel_shutter_temp != kUnsetWord)
        r->fact_rel_shutter_temp = settings.rel_shutter_temp;
    if (settings.rel_lens_temp != kUnsetWord)
        r->fact_rel_lens_temp = settings.rel_lens_temp;
    if (settings.status_gain != kUnsetByte)
        r->fact_status_gain = settings.status_gain;
    if (settings.status_env_correct != kUnsetByte)
        r->fact_status_env_correct = settings.status_env_correct;
    if (settings.status_dist_correct != kUnsetByte)
        r->fact_status_dist_correct = settings.status_dist_correct;
    if (settings.status_temp_map != kUnsetByte)
        r->fact_status_temp_map = settings.status_temp_map;
    write_version(settings.fact_version, r->fact_temp_version);
    // The record borrows both tables. It must not be used after the packer is gone, and the tables
    // must not be freed through it.
    r->dist_table = settings.dist_table.data();
    r->nuc_t_table = settings.nuc_t_table.data();
    if (settings.dist_table_length != kUnsetTime)
        r->dist_table_length = settings.dist_table_length;
    if (settings.nuc_t_table_length != kUnsetTime)
        r->nuc_t_table_length = settings.nuc_t_table_length;
    for (int i = 0; i < 3; ++i) {
        if (settings.fact_p[i] != kUnsetInt)
            r->fact_p[i] = settings.fact_p[i];
    }
}

void ThpixPacker::write_user_section(Thpix_AllData_t* r)
{
    if (settings.env_temp != kUnsetFloat)
        r->env_temp = settings.env_temp;
    if (settings.dist != kUnsetFloat)
        r->dist = settings.dist;
    if (settings.ems != kUnsetFloat)
        r->ems = settings.ems;
    if (settings.hum != kUnsetFloat)
        r->hum = settings.hum;
    if (settings.ref_temp != kUnsetFloat)
        r->ref_temp = settings.ref_temp;
    if (settings.temp_unit != kUnsetInt)
        r->temp_unit = uint8_t(settings.temp_unit);
    if (settings.center_temp != kUnsetInt)
        r->center_temp = uint8_t(settings.center_temp);
    if (settings.max_temp != kUnsetInt)
        r->max_temp = uint8_t(settings.max_temp);
    if (settings.min_temp != kUnsetInt)
        r->min_temp = uint8_t(settings.min_temp);

    // The record owns its previous nodes, so they are freed before the pointer is replaced.
    free_shape_list(r->temp_measure_shape_info);
    temp_measure_shape_info_t* head = nullptr;
    // With no count set, the number already in the record serves as the upper limit for the list.
    if (settings.shape_count != kUnsetInt)
        r->temp_measure_num = uint16_t(settings.shape_count);
    build_shape_list(&head, r->temp_measure_num);
    r->temp_measure_shape_info = head;
    // The count follows the nodes actually built.
    uint16_t built = 0;
    for (const temp_measure_shape_info_t* node = head; node; node = node->next)
        ++built;
    // With a limit of 3 and a failed allocation for the third node, the loop counts 2, so a reader
    // following the count does not run past the last node.
    r->temp_measure_num = built;
}

void ThpixPacker::write_mix_section(Thpix_AllData_t* r)
{
    if (settings.mix_type != kUnsetInt)
        r->mix_type = uint8_t(settings.mix_type);
    if (settings.fusion_intensity_ratio != kUnsetFloat)
        r->fusion_intensity_ratio = settings.fusion_intensity_ratio;
    if (settings.offset_adjustment != kUnsetFloat)
        r->offset_adjustment = settings.offset_adjustment;
    if (settings.fusion_width != kUnsetWord)
        r->fusion_width = settings.fusion_width;
    if (settings.fusion_height != kUnsetWord)
        r->fusion_height = settings.fusion_height;
    if (settings.mix_product_type != kUnsetByte)
        r->mix_product_type = settings.mix_product_type;
    // There is no unset check for the correction: the full array is copied, including bytes that a
    // shorter set_correction_asix call left as they were.
    std::memcpy(r->correction_asix, settings.correction, sizeof settings.correction);
}

void ThpixPacker::write_ins_and_colorbar_sections(Thpix_AllData_t* r)
{
    if (isothermal_max != kUnsetFloat)
        r->isothermal_max = isothermal_max;
    if (isothermal_min != kUnsetFloat)
        r->isothermal_min = isothermal_min;
    if (chroma_bar_max != kUnsetFloat)
        r->chroma_bar_max = chroma_bar_max;
    if (chroma_bar_min != kUnsetFloat)
        r->chroma_bar_min = chroma_bar_min;
    if (work_mode != kUnsetByte)
        r->work_mode = work_mode;
    if (gain_state != kUnsetByte)
        r->gain_state = gain_state;
    if (temp_control_enable != kUnsetByte)
        r->temp_control_enable = temp_control_enable;
    if (integral_time != kUnsetTime)
        r->integral_time = integral_time;
    if (integral_time_hdr != kUnsetTime)
        r->integral_time_hdr = integral_time_hdr;
    if (current_device_temp != kUnsetFloat)
        r->current_device_temp = current_device_temp;
    // ins_reserve is likewise copied without a check, so it replaces what the record had there.
    std::memcpy(r->reserved_677, ins_reserve, sizeof ins_reserve);
}

// On false the record is partly written and may already own block copies, so the caller has to
// release it.
bool ThpixPacker::write_thpix_data_for_pack(Thpix_AllData_t* record)
{
    if (!record)
        return false;
    write_image_section(record);
    // The computed type is compared with the one in the record, so the image section must be
    // written first. A mismatch stops the build before the other sections are touched.
    const int type = cal_image_org_type(record);
    if (type != record->image_org_type) {
        report_both("error", "ThpixPacker::write_thpix_data_for_pack image_org_type error:%d", type);
        return false;
    }
    write_factory_section(record);
    write_user_section(record);
    write_mix_section(record);
    write_ins_and_colorbar_sections(record);
    write_camera_info(ir_camera, &record->ir_camera_info);
    write_camera_info(vl_camera, &record->vl_camera_info);
    return true;
}

// Builds nodes for at most count shapes, taking points, lines, rectangles and circles in that
// order. With count = 3, two points and two lines, the list holds both points and the first line.
// A null head or a zero count leaves *head as it was.
void ThpixPacker::build_shape_list(temp_measure_shape_info_t** head, quint16 count)
{
    if (!head || count == 0)
        return;
    // node_array holds pointers into the shape lists, not copies. Entries from an earlier run may
    // dangle once those lists have changed, so it is refilled on each build that gets this far.
    settings.node_array.clear();
    for (const QList<PackerShape>* list : {&settings.points, &settings.lines, &settings.rectangles,
                                           &settings.circles}) {
        for (const PackerShape& shape : *list) {
            if (settings.node_array.size() < count)
                settings.node_array.push_back(&shape);
        }
    }
    temp_measure_shape_info_t* tail = nullptr;
    for (const PackerShape* shape : settings.node_array) {
        // calloc zeroes the node, so unset coordinates read as 0 and next is null, which ends the
        // list at the newest node.
        auto* node = static_cast<temp_measure_shape_info_t*>(std::calloc(1, sizeof(temp_measure_shape_info_t)));
        if (!node) {
            report_both("error", "there is no more space!\n");
            // Nodes linked so far stay reachable through *head. write_user_section counts and
            // keeps them, and they are freed with the record.
            return;
        }
        if (shape->type != kUnsetInt)
            node->type = uint8_t(shape->type);
        write_label(shape->label, node->label, sizeof node->label);
        if (shape->x1 != kUnsetInt)
            node->x1 = uint16_t(shape->x1);
        if (shape->y1 != kUnsetInt)
            node->y1 = uint16_t(shape->y1);
        if (shape->x2 != kUnsetInt)
            node->x2_or_r1 = uint16_t(shape->x2);
        if (shape->y2 != kUnsetInt)
            node->y2_or_r2 = uint16_t(shape->y2);
        // The order here must match the six assignments from stored below. Unset values become
        // 0.0f, so the marker itself does not reach the record.
        const float values[] = {shape->dist, shape->ems, shape->ref_temp, shape->max_temp, shape->min_temp,
                                shape->avg_temp};
        float stored[6] = {};
        for (int i = 0; i < 6; ++i)
            stored[i] = values[i] != kUnsetFloat ? values[i] : 0.0f;
        node->dist = stored[0];
        node->ems = stored[1];
        node->ref_temp = stored[2];
        node->max_temp = stored[3];
        node->min_temp = stored[4];
        node->avg_temp = stored[5];
        // A position packs x into the low 16 bits and y into the high 16. For example 7864640 is
        // 120 * 65536 + 320, giving x = 320 and y = 120. The cast to uint32_t makes the shift
        // bring in zeros for a negative int.
        node->max_temp_x = uint16_t(uint32_t(shape->max_pos) & 0xFFFFu);
        node->max_temp_y = uint16_t(uint32_t(shape->max_pos) >> 16);
        node->min_temp_x = uint16_t(uint32_t(shape->min_pos) & 0xFFFFu);
        node->min_temp_y = uint16_t(uint32_t(shape->min_pos) >> 16);
        // Keeping the tail appends in list order without walking the list; the first node becomes
        // the head.
        if (tail)
            tail->next = node;
        else
            *head = node;
        tail = node;
    }
}

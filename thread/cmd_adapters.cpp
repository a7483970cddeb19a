/*
 * Maps a command number to three functions that convert its argument, call the matching entry of
 * the camera's command table and hand output back. A QVariant work value links them: prepare fills
 * it from the caller's argument, run gives it to the entry and may replace it, and finish copies
 * it to the caller's pointer. Templates build these triples for a few argument shapes, with the
 * table entry as a template parameter. The array at the end picks the triple by command number, so
 * a new command needs a slot there and a shape that fits its entry.
 */
#include "cmd_adapters.h"

#include "cmd_metatypes.h"
#include "cmd_type.h"
#include "transfer.h"

#include <limits>

// Runs in every CmdThread constructor; registering a type again is harmless, as Qt returns the
// existing id.
void register_cmd_metatypes()
{
    qRegisterMetaType<QString*>("QString*");
    qRegisterMetaType<gain_e>("gain_e");
    qRegisterMetaType<gain_e*>("gain_e*");
    qRegisterMetaType<int*>("int*");
    qRegisterMetaType<ffc_auto_params_t>("ffc_auto_params_t");
    qRegisterMetaType<ffc_auto_params_t*>("ffc_auto_params_t*");
    qRegisterMetaType<stream_src_type_e>("stream_src_type_e");
    qRegisterMetaType<image_level_t>("image_level_t");
    qRegisterMetaType<image_level_t*>("image_level_t*");
    qRegisterMetaType<tpd_prop_t>("tpd_prop_t");
    qRegisterMetaType<tpd_prop_t*>("tpd_prop_t*");
}

namespace {

using T = dev_cmd_table_t;

dev_cmd_table_t table_of(Transfer* owner, dev_cmd_handle_t* handle)
{
    // Zeroed first, so with a null owner every entry stays null. The run functions test their
    // entry before calling it and report false in that case.
    dev_cmd_table_t table{};
    if (owner)
        owner->get_cmd_table(handle, &table);
    return table;
}

// An integer payload: an integral number, or a text that is one.
bool int_of(const QVariant& argument, int& out)
{
    bool ok = false;
    qlonglong value = 0;
    // Only integer types and text are let through. A double or a bool is refused even though
    // QVariant could convert it, so 4.7 can't quietly become a valid setting.
    switch (argument.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        value = argument.toLongLong(&ok);
        break;
    case QMetaType::QString:
        // Surrounding spaces are allowed: " 42 " gives 42, while "4.5", "abc" and empty text leave
        // ok false.
        value = argument.toString().trimmed().toLongLong(&ok);
        break;
    default:
        return false;
    }
    // The value is read as 64 bits so that one too large for int, such as the text "3000000000",
    // is refused here instead of being cut by the cast below.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    out = int(value);
    return true;
}

template <typename P>
P* pointer_of(const QVariant& argument)
{
    // The type must match exactly, so an int* is never taken for a gain_e*. A null result means
    // either another type or a null pointer of the right type, and callers treat both alike.
    return argument.userType() == qMetaTypeId<P*>() ? argument.value<P*>() : nullptr;
}

bool prepare_nothing(const QVariant&, QVariant&) { return true; }
void finish_nothing(const QVariant&, const QVariant&) {}

// Commands without an argument.
template <auto Entry>
bool run_plain(Transfer* owner, dev_cmd_handle_t* handle, QVariant&)
{
    const dev_cmd_table_t table = table_of(owner, handle);
    return table.*Entry && (table.*Entry)(handle);
}

template <auto Entry>
constexpr cmd_adapter_t plain{prepare_nothing, run_plain<Entry>, finish_nothing};

// Texts the entry fills; the caller's QString* (if any) receives the text.
template <auto Entry>
bool run_text_out(Transfer* owner, dev_cmd_handle_t* handle, QVariant& work)
{
    // The entry writes to this local text, not to the caller's. The text goes into work even when
    // the entry returns false, and do_cmd copies it back regardless of the result.
    QString text;
    const dev_cmd_table_t table = table_of(owner, handle);
    const bool result = table.*Entry && (table.*Entry)(handle, &text);
    work = text;
    return result;
}

void finish_text_out(const QVariant& argument, const QVariant& work)
{
    if (QString* out = pointer_of<QString>(argument))
        *out = work.toString();
}

template <auto Entry>
constexpr cmd_adapter_t text_out{prepare_nothing, run_text_out<Entry>, finish_text_out};

// Records the entry reads and writes through a pointer of the registered type.
template <typename V>
bool prepare_pointed(const QVariant& argument, QVariant& work)
{
    // The pointed-to value is copied in as well as out, so the entry sees what the caller had set.
    // Without a usable pointer the command is refused before it is posted.
    const V* source = pointer_of<V>(argument);
    if (!source)
        return false;
    work = QVariant::fromValue(*source);
    return true;
}

template <typename V, auto Entry>
bool run_pointed(Transfer* owner, dev_cmd_handle_t* handle, QVariant& work)
{
    V value = work.value<V>();
    const dev_cmd_table_t table = table_of(owner, handle);
    const bool result = table.*Entry && (table.*Entry)(handle, &value);
    // Stored back whatever the result, so changes made by a failing entry reach the caller too.
    work = QVariant::fromValue(value);
    return result;
}

template <typename V>
void finish_pointed(const QVariant& argument, const QVariant& work)
{
    if (V* target = pointer_of<V>(argument))
        *target = work.value<V>();
}

template <typename V, auto Entry>
constexpr cmd_adapter_t pointed{prepare_pointed<V>, run_pointed<V, Entry>, finish_pointed<V>};

// Records passed by value: only the registered type itself is accepted, as
// a converted zero record would mean something to the camera.
template <typename V>
bool prepare_record(const QVariant& argument, QVariant& work)
{
    if (argument.userType() != qMetaTypeId<V>())
        return false;
    work = argument;
    return true;
}

template <typename V, auto Entry>
bool run_record(Transfer* owner, dev_cmd_handle_t* handle, QVariant& work)
{
    // The entry takes a pointer, so it gets a local copy. Changes to it are dropped, as work isn't
    // updated and finish does nothing.
    V copy = work.value<V>();
    const dev_cmd_table_t table = table_of(owner, handle);
    return table.*Entry && (table.*Entry)(handle, &copy);
}

template <typename V, auto Entry>
constexpr cmd_adapter_t record{prepare_record<V>, run_record<V, Entry>, finish_nothing};

// Enumerations and integers passed by value: the registered type or a clean integer.
template <typename E>
bool prepare_enum(const QVariant& argument, QVariant& work)
{
    // Either form ends up as an int in work, which is what run_value reads. Nothing here checks
    // that the number is one of the enumerators; prepare_gain adds that check for gains.
    int value;
    if (argument.userType() == qMetaTypeId<E>())
        value = int(argument.value<E>());
    else if (!int_of(argument, value))
        return false;
    work = value;
    return true;
}

bool prepare_gain(const QVariant& argument, QVariant& work)
{
    // The && order matters: work holds a value only once prepare_enum has succeeded.
    return prepare_enum<gain_e>(argument, work) && (work.toInt() == LOW_GAIN || work.toInt() == HIGH_GAIN);
}

bool prepare_int(const QVariant& argument, QVariant& work)
{
    int value;
    if (!int_of(argument, value))
        return false;
    work = value;
    return true;
}

template <typename E, auto Entry>
bool run_value(Transfer* owner, dev_cmd_handle_t* handle, QVariant& work)
{
    const dev_cmd_table_t table = table_of(owner, handle);
    // The cast turns the stored int back into the type the entry expects; for the palette E is int
    // and nothing changes.
    return table.*Entry && (table.*Entry)(handle, E(work.toInt()));
}

// The firmware file path.
bool prepare_path(const QVariant& argument, QVariant& work)
{
    // Any type that Qt can turn into text passes. Whether the text names a readable file is left
    // to the download entry.
    if (!argument.canConvert<QString>())
        return false;
    work = argument.toString();
    return true;
}

bool run_firmware(Transfer* owner, dev_cmd_handle_t* handle, QVariant& work)
{
    const dev_cmd_table_t table = table_of(owner, handle);
    return table.dev_cmd_firmware_download && table.dev_cmd_firmware_download(handle, work.toString());
}

constexpr cmd_adapter_t firmware{prepare_path, run_firmware, finish_nothing};
constexpr cmd_adapter_t set_gain{prepare_gain, run_value<gain_e, &T::dev_cmd_set_gain>, finish_nothing};
constexpr cmd_adapter_t set_palette{prepare_int, run_value<int, &T::dev_cmd_set_palette>, finish_nothing};
constexpr cmd_adapter_t switch_stream_src{prepare_enum<stream_src_type_e>,
                                          run_value<stream_src_type_e, &T::dev_cmd_switch_stream_src>,
                                          finish_nothing};

// The position is the command number, so the order must follow the enumeration: index 8 is
// CMD_GET_GAIN. A number without a command needs an explicit nullptr, as at 2, or all later
// commands shift by one. Slots beyond the last initializer are null.
const cmd_adapter_t* const adapters[CMD_TYPE_NUM] = {
    &text_out<&T::dev_cmd_read_fw_ver>,                          // CMD_READ_FW_VER
    &firmware,                                                   // CMD_UPDATE_FW
    nullptr,                                                     // 2
    &text_out<&T::dev_cmd_read_sn>,                              // CMD_READ_SN
    &text_out<&T::dev_cmd_read_pn>,                              // CMD_READ_PN
    &text_out<&T::dev_cmd_read_sensor_id>,                       // CMD_READ_SENSOR_ID
    &text_out<&T::dev_cmd_read_vtemp>,                           // CMD_READ_VTEMP
    &set_gain,                                                   // CMD_SET_GAIN
    &pointed<gain_e, &T::dev_cmd_get_gain>,                      // CMD_GET_GAIN
    &set_palette,                                                // CMD_SET_PALETTE
    &pointed<int, &T::dev_cmd_get_palette>,                      // CMD_GET_PALETTE
    &plain<&T::dev_cmd_ffc_manual>,                              // CMD_FFC_MANUAL
    &record<ffc_auto_params_t, &T::dev_cmd_set_ffc_auto>,        // CMD_SET_FFC_AUTO
    &pointed<ffc_auto_params_t, &T::dev_cmd_get_ffc_auto>,       // CMD_GET_FFC_AUTO
    &plain<&T::dev_cmd_shutter_switch>,                          // CMD_SHUTTER_SWITCH
    &switch_stream_src,                                          // CMD_SWITCH_STREAM_SRC
    &pointed<image_level_t, &T::dev_cmd_get_image_level>,        // CMD_GET_IMAGE_LEVEL
    &record<image_level_t, &T::dev_cmd_set_image_level>,         // CMD_SET_IMAGE_LEVEL
    &plain<&T::dev_cmd_save_params>,                             // CMD_SAVE_PARAMS
    &plain<&T::dev_cmd_restore_params>,                          // CMD_RESTORE_PARAMS
    &record<tpd_prop_t, &T::dev_cmd_set_tpd_prop>,               // CMD_SET_TPD_PROP
    &pointed<tpd_prop_t, &T::dev_cmd_get_tpd_prop>,              // CMD_GET_TPD_PROP
};

} // namespace

const cmd_adapter_t* cmd_adapter(int type)
{
    // Checked before indexing, since the number arrives as a plain int and may be negative.
    if (type < 0 || type >= CMD_TYPE_NUM)
        return nullptr;
    return adapters[type];
}

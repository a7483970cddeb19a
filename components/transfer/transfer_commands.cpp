/*
 * Ties command handles to the module binding and the mutex inside a Transfer, so a handle must not
 * be used once that Transfer is gone.
 */
#include "transfer.h"

#include <cstdlib>

bool Transfer::create_cmd_handle(dev_cmd_handle_t** handle)
{
    if (!handle)
        return false;
    auto* created = static_cast<dev_cmd_handle_t*>(std::calloc(1, sizeof(dev_cmd_handle_t)));
    if (!created)
        return false;
    created->flag = 1;
    created->module_binding = &kt552_uvc_trans_asic_384_640;
    created->cmd_lock = &cmd_lock;
    *handle = created;
    return true;
}

bool Transfer::bind_cmd_handle(dev_cmd_handle_t* handle)
{
    if (!handle)
        return false;
    // Without a camera the class is 0: the call still succeeds, but the handle's binding and flag
    // stay as they were.
    const int dev_class = connected.load() ? open_device.dev_class : 0;
    if (dev_class > 8)
        return false;
    handle->dev_class = dev_class;
    if (dev_class == 1) {
        handle->flag = 1;
        handle->module_binding = &kt552_uvc_trans_asic_384_640;
        handle->busy = 0;
        handle->reserved = 0;
    }
    return true;
}

bool Transfer::get_cmd_table(dev_cmd_handle_t*, dev_cmd_table_t* table)
{
    if (!table)
        return false;
    *table = make_dev_cmd_table();
    return true;
}

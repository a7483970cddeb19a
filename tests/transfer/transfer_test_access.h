/*
 * Static helpers hand tests the internal state of a Transfer, partly as references into the
 * object, so such a reference must not outlive it.
 */
#pragma once

#include "transfer.h"

// Read access to the frame source's lists for the tests.
struct TransferTestAccess
{
    static const device_entry_t& device(const Transfer& t, int i) { return t.devices[i]; }
    static const stream_entry_t& stream(const Transfer& t, int i) { return t.streams[i]; }
    static bool has_raw_frame(const Transfer& t) { return t.raw_frame != nullptr; }
    // Unlike the lists, this reference is writable, so a change here alters what the Transfer
    // itself sees next.
    static device_entry_t& open_device(Transfer& t) { return t.open_device; }
    static std::mutex& cmd_lock(Transfer& t) { return t.cmd_lock; }
    static const ImageProcessor& picture_processor(const Transfer& t) { return t.picture_processor; }
    static int fusion_mode(const Transfer& t) { return t.fusion_mode; }
    static float fusion_distance(const Transfer& t) { return t.fusion_distance; }
    static int fusion_strength(const Transfer& t) { return t.fusion_strength; }
};

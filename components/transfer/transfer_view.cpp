/*
 * Stores orientation and measurement shape changes in the picture record through helper functions.
 */
#include "transfer.h"

#include "shape_list.h"
#include "view_orientation.h"

void Transfer::set_rotate(int degrees) { picture.image_rotate = rotation_for_degrees(degrees); }

// Mirror and flip share one byte, so the old value is passed in to preserve the other bit.
void Transfer::set_mirror(int scale) { picture.image_mir_flip = mirror_for_scale(picture.image_mir_flip, scale); }

void Transfer::set_flip(int scale) { picture.image_mir_flip = flip_for_scale(picture.image_mir_flip, scale); }

void Transfer::add_temp_measure_shape_info(const QVariantMap& shape) { add_shape(picture, shape); }

void Transfer::del_temp_measure_shape_info(const QVariantMap& request) { delete_last_shape(picture, request); }

void Transfer::release_temp_measure_shape_info() { release_shapes(picture); }

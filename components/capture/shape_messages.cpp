/*
 * Turns the linked shapes of a picture record into one list of values per shape, with the word for
 * its kind last, and logs the nodes it can't turn.
 */
#include "shape_messages.h"

#include "log_both.h"

QList<QVariantList> shape_messages(const Thpix_AllData_t& record)
{
    QList<QVariantList> messages;
    if (record.temp_measure_num == 0) {
        log_both("error", "temp measure number is 0");
        return messages;
    }
    const temp_measure_shape_info_t* node = record.temp_measure_shape_info;
    // The end of the list also stops the walk, so a count of 5 over three nodes visits three.
    for (int i = 0; node && i < record.temp_measure_num; ++i, node = node->next) {
        const int x1 = node->x1, y1 = node->y1, x2 = node->x2_or_r1, y2 = node->y2_or_r2;
        switch (node->type) {
        case THPIX_TM_SHAPE_POINT:
            messages.append(QVariantList{x1, y1, QStringLiteral("point")});
            break;
        case THPIX_TM_SHAPE_LINE:
            messages.append(QVariantList{x1, y1, x2, y2, QStringLiteral("line")});
            break;
        case THPIX_TM_SHAPE_RECTANGLE:
            messages.append(QVariantList{x1, y1, x2, y2, QStringLiteral("rect")});
            break;
        case THPIX_TM_SHAPE_CIRCLE:
            // For a circle x2 holds the radius, and y2 is left out.
            messages.append(QVariantList{x1, y1, x2, QStringLiteral("arc")});
            break;
        default:
            // The node is skipped, so positions in the result can differ from those in the
            // record's list.
            log_both("error", "TYPE ERROR");
            break;
        }
    }
    return messages;
}

/*
 * Searches text for a dotted version with one shared pattern.
 */
#include "thpix_version.h"

#include <QRegularExpression>

bool is_version_text(const QString& text)
{
    static const QRegularExpression four_groups(QStringLiteral("\\d+[.]\\d+[.]\\d+[.]\\d+"));
    return !text.isEmpty() && four_groups.match(text).hasMatch();
}

#pragma once

#include <QString>

// Bytes the current user may still write on the volume holding `folder`,
// asked of the folder itself (no mount table needed); -1 when unknown.
qint64 folder_free_bytes(const QString& folder);

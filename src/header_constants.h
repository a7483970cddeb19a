#pragma once

#include <QString>

// Constants shared by every component; each translation unit has its own copy.
static const QString app_name = QStringLiteral("Zentiq");
static const QString report_dir = QStringLiteral("./report");
static const QString album_dir = QStringLiteral("./album");
static const QString shape_type_names[5] = {
    QStringLiteral("Point"), QStringLiteral("Line"), QStringLiteral("Rectangle"),
    QStringLiteral("Circle"), QStringLiteral("Polygon"),
};

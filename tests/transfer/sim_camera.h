#pragma once

#include "test_workdir.h"

#include <QJsonObject>
#include <QStringList>

// A fresh working directory holding the simulated camera libraries, with the
// simulated cameras set up by a scenario (a built-in name or a JSON text).
// Build the frame source after it.
class SimCamera
{
public:
    explicit SimCamera(const char* scenario = "one256");
    ~SimCamera();

    // What the camera libraries saw so far.
    QJsonObject stats() const;
    QStringList calls() const;
    int count(const char* export_name) const;
    QJsonObject camera(int index) const;

private:
    TestWorkdir workdir{true};
};

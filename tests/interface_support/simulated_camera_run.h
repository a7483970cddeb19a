#pragma once

#include "qml_warnings.h"
#include "test_workdir.h"

// One run of the application on the simulated camera: the cameras of the
// scenario, a fresh working directory with the run-time folders and the
// QML warnings collected; the cameras are reset again at the end.
class SimulatedCameraRun
{
public:
    explicit SimulatedCameraRun(const char* scenario);
    ~SimulatedCameraRun();
    SimulatedCameraRun(const SimulatedCameraRun&) = delete;
    SimulatedCameraRun& operator=(const SimulatedCameraRun&) = delete;

    QStringList qml_warnings() const { return warnings.list(); }

private:
    TestWorkdir workdir;
    QmlWarnings warnings;
};

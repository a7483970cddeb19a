/*
 * Resets the simulated cameras before loading the scenario, so nothing from an earlier run
 * remains, and again on destruction.
 */
#include "simulated_camera_run.h"

#include "camera_test_support.h"
#include "header_constants.h"
#include "simcam.h"

#include <QCoreApplication>

SimulatedCameraRun::SimulatedCameraRun(const char* scenario) : workdir(true)
{
    simcam_reset();
    load_scenario(scenario);
    QCoreApplication::setOrganizationName(app_name);
}

SimulatedCameraRun::~SimulatedCameraRun()
{
    simcam_reset();
}

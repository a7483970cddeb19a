#pragma once

#include "camera_test_support.h"
#include "simcam.h"
#include "test_workdir.h"

#include <string>

// The simulated camera's libraries in a fresh working directory with a
// scenario loaded, for fixtures that hold the frame source as a member
// (declare it before the frame source).
class SimCamera
{
public:
    explicit SimCamera(const std::string& scenario = "one256")
    {
        simcam_reset();
        load_scenario(scenario);
    }
    ~SimCamera() { simcam_reset(); }

private:
    TestWorkdir workdir{true};
};

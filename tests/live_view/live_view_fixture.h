#pragma once
// The central module in a fresh working directory holding the simulated
// camera's libraries, with every message it sends to the interface and
// every image it displays recorded.

#include "center_test_access.h"
#include "test_workdir.h"

#include <QImage>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Access = CenterModuleTestAccess;

class LiveView : public testing::Test
{
protected:
    struct message_t
    {
        int type;
        QVariant data;
        int displayed;   // frames displayed before the message
    };

    void TearDown() override;
    // A scenario of the simulated camera (see its README) and a new module.
    void start(const std::string& scenario = "one256");
    void send(UiInteration::UiSigType_e type, const QVariant& data);
    // Scan, select camera 0 and wait for the end of the selection.
    void select_first();
    // The types received so far, in order; `with_results` keeps the
    // measurement results of the frames.
    std::vector<int> types(bool with_results = false) const;
    // The same without the orientation report of a first frame, which
    // arrives whenever that frame does.
    std::vector<int> types_without_orientation() const;
    std::vector<message_t> of_type(int type) const;
    void during_selection_wait(const std::function<void()>& action);
    // Processes events until the condition holds or ms passed.
    bool wait_until(const std::function<bool()>& condition, int ms);
    bool wait_displayed(int count, int ms = 60000);
    void clear() { messages.clear(); }

    std::unique_ptr<TestWorkdir> workdir;
    std::unique_ptr<CenterModule> center;
    std::vector<message_t> messages;
    int displayed = 0;
    QImage last_image;
};

// Raw temperature of the simulated scene: round((T + 273.15) * 16).
uint16_t scene_raw(double celsius);
// Grey level the simulated camera gives a temperature (linear over -20...150 C).
uint8_t scene_grey(double celsius);
// A point's colour under a palette.
QRgb palette_colour(int palette_code, uint8_t grey);
// Temperature of the simulated scene at a pixel of its 256 x 192 view, as the
// simulated camera's README describes it (before the gain's clipping).
double scene_celsius(int x, int y);

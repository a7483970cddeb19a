/*
 * Runs the central module against the simulated camera and records what it reports. start() builds
 * a new module and hooks its message and image signals, send() feeds it requests as the interface
 * would, and the waits process events so that queued work can proceed. Each message is stored with
 * the number of images displayed before it, which lets tests check the order of messages and
 * frames. The scene functions at the end compute expected values independently of the module.
 */
#include "live_view_fixture.h"

#include "camera_test_support.h"
#include "simcam.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <memory>
#include <cmath>

void LiveView::TearDown()
{
    // The module is destroyed first, while its working directory and the simulated cameras are
    // still in place.
    center.reset();
    workdir.reset();
    simcam_reset();
}

void LiveView::start(const std::string& scenario)
{
    messages.clear();
    displayed = 0;
    last_image = QImage();
    simcam_reset();
    load_scenario(scenario);
    // Has to exist before the module is constructed, since the module works inside it.
    workdir = std::make_unique<TestWorkdir>(true);
    center = std::make_unique<CenterModule>();
    QObject::connect(center->interation_object(), &UiInteration::sig_to_ui, center.get(),
                     [this](UiInteration::UiSigType_e type, QVariant data) {
                         messages.push_back({int(type), data, displayed});
                     });
    ShowImage* display = center->display_area_provider();
    QObject::connect(display, &ShowImage::callQmlRefreshImg, center.get(), [this, display] {
        ++displayed;
        // Fetched on every refresh signal, so last_image matches the latest counted frame.
        last_image = display->provider()->requestImage(QString(), nullptr, QSize());
    });
}

void LiveView::send(UiInteration::UiSigType_e type, const QVariant& data)
{
    center->interation_object()->slot_from_ui(type, data);
}

void LiveView::select_first()
{
    send(UiInteration::UI_DEV_SIG_SCAN, 0);
    send(UiInteration::UI_DEV_SIG_SEL, 0);
}

std::vector<int> LiveView::types(bool with_results) const
{
    std::vector<int> out;
    for (const message_t& m : messages)
        if (with_results || m.type != UiInteration::UI_CMD_SIG_SET_TEMP_POS)
            out.push_back(m.type);
    return out;
}

std::vector<int> LiveView::types_without_orientation() const
{
    std::vector<int> out;
    // types() is called with its default, so measurement results are left out here too.
    for (int type : types())
        if (type != UiInteration::UI_SIG_IMAGE_ROTATE_ANGLE && type != UiInteration::UI_SIG_IMAGE_FLIP_STATUS)
            out.push_back(type);
    return out;
}

std::vector<LiveView::message_t> LiveView::of_type(int type) const
{
    std::vector<message_t> out;
    std::copy_if(messages.begin(), messages.end(), std::back_inserter(out),
                 [type](const message_t& m) { return m.type == type; });
    return out;
}

bool LiveView::wait_until(const std::function<bool()>& condition, int ms)
{
    QDeadlineTimer end(ms);
    // The condition is tested before the deadline, so one that already holds succeeds even with ms
    // = 0, and one met during the last event round still counts.
    while (!condition()) {
        if (end.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

bool LiveView::wait_displayed(int count, int ms)
{
    return wait_until([&] { return displayed >= count; }, ms);
}

// Runs `action` once, as a message of its own handled during the wait that
// follows the selection's start of the frame flow.
void LiveView::during_selection_wait(const std::function<void()>& action)
{
    // Shared by the copies of the lambda, so the action is queued once however often the message
    // arrives. Call this after start(), which creates the module, and before the selection.
    auto pending = std::make_shared<bool>(true);
    QObject::connect(center->interation_object(), &UiInteration::sig_to_ui, center.get(),
                     [this, pending, action](UiInteration::UiSigType_e type, QVariant) {
                         if (type != UiInteration::UI_TEMP_SIG_SET_IMG_SIZE || !*pending)
                             return;
                         *pending = false;
                         // Queued so that the action runs from the event loop and not inside the
                         // module's signal emission.
                         QMetaObject::invokeMethod(center.get(), action, Qt::QueuedConnection);
                     });
}

// For example 25 C gives 298.15 * 16 = 4770.4, stored as 4770.
uint16_t scene_raw(double celsius) { return uint16_t(std::lround((celsius + 273.15) * 16.0)); }

uint8_t scene_grey(double celsius)
{
    const int bottom = scene_raw(-20.0);
    const int top = scene_raw(150.0);
    // With bottom 4050 and top 6770, 25 C gives 720 * 255 / 2720 = 67 after integer division.
    // Clamping comes before the cast, so 300 C gives 255 and does not wrap.
    return uint8_t(std::clamp((scene_raw(celsius) - bottom) * 255 / (top - bottom), 0, 255));
}

QRgb palette_colour(int palette_code, uint8_t grey)
{
    // A separate selector converts a single grey pixel, so the palette of the module under test is
    // not touched.
    PaletteSelector palette;
    palette.set_palette(palette_code);
    uint8_t rgb[3] = {};
    palette.apply(&grey, 1, rgb);
    return qRgb(rgb[0], rgb[1], rgb[2]);
}

double scene_celsius(int x, int y)
{
    if (x == 10 && y == 10)
        return -20.0;
    if ((x == 200 || x == 201) && (y == 150 || y == 151))
        return 300.0;
    if (x >= 160 && x <= 223 && y >= 48 && y <= 95)
        return 0.0;
    // A disc of radius 20 around (64, 96), edge included: (84, 96) gives 400 <= 400 and is 80 C.
    if ((x - 64) * (x - 64) + (y - 96) * (y - 96) <= 20 * 20)
        return 80.0;
    // The bottom 16 rows form a ramp from 20 C at x = 0 to 40 C at x = 255; x = 51 gives 24 C.
    if (y >= 192 - 16)
        return 20.0 + 20.0 * x / 255;
    return 25.0;
}

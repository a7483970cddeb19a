// Camera commands that the interface asks for (shutter, gain, device texts),
// answered through the command thread, with the simulated camera's delays.
#include "live_view_fixture.h"
#include "log_capture.h"
#include "simcam.h"

#include <QElapsedTimer>

namespace {

using UI = UiInteration;

// Sends requests through the live view fixture and looks up the answers by message type.
class CommandMessages : public LiveView
{
protected:
    void stream()
    {
        // Selecting the camera brings a gain answer by itself. Waiting for it and then clearing
        // keeps it from being taken for the answer to a test's own request.
        start("one256");
        select_first();
        ASSERT_TRUE(wait_until([&] { return !of_type(UI::UI_CMD_SIG_GET_GAIN).empty(); }, 60000));
        clear();
    }
    QVariant answer(int type) const
    {
        // The newest answer of this type since the last clear. With none the result is an invalid
        // QVariant, because back() must not be called on an empty list.
        const auto found = of_type(type);
        return found.empty() ? QVariant() : found.back().data;
    }
};

TEST_F(CommandMessages, EveryRequestIsAnswered)
{
    stream();
    send(UI::UI_CMD_SIG_FFC_MANUAL, 0);
    // The answer is read right after send without a wait, so these checks rely on send returning
    // only once it has arrived.
    EXPECT_EQ(answer(UI::UI_CMD_SIG_FFC_MANUAL), QVariant(true));
    send(UI::UI_CMD_SIG_READ_SN, 0);
    send(UI::UI_CMD_SIG_READ_PN, 0);
    send(UI::UI_CMD_SIG_READ_FW_VER, 0);
    send(UI::UI_CMD_SIG_READ_SENSOR_ID, 0);
    EXPECT_EQ(answer(UI::UI_CMD_SIG_READ_SN).toString(), "SIM00000001");
    EXPECT_EQ(answer(UI::UI_CMD_SIG_READ_PN).toString(), "ZQ-P256-SIM");
    EXPECT_EQ(answer(UI::UI_CMD_SIG_READ_FW_VER).toString(), "1.5");
    EXPECT_EQ(answer(UI::UI_CMD_SIG_READ_SENSOR_ID).toString(), "1230255");

    // Started after the text reads, so that it holds only what the gain changes log.
    LogCapture log;
    send(UI::UI_CMD_SIG_SET_GAIN, 0);
    EXPECT_EQ(answer(UI::UI_CMD_SIG_SET_GAIN), QVariant(true));
    EXPECT_EQ(Access::gain_byte(*center), 0);
    // The correction table follows, after the answer.
    EXPECT_EQ(log.count("debug", "Temperature::get_correct_table gain_mode:0"), 1);
    send(UI::UI_CMD_SIG_GET_GAIN, 0);
    EXPECT_EQ(answer(UI::UI_CMD_SIG_GET_GAIN), QVariant(0));
    // The gain is also accepted as text; the answer and the stored byte must both follow it.
    send(UI::UI_CMD_SIG_SET_GAIN, "1");
    send(UI::UI_CMD_SIG_GET_GAIN, 0);
    EXPECT_EQ(answer(UI::UI_CMD_SIG_GET_GAIN), QVariant(1));
    EXPECT_EQ(Access::gain_byte(*center), 1);
}

TEST_F(CommandMessages, RefusedGainValuesChangeNothing)
{
    stream();
    const uint8_t gain = Access::gain_byte(*center);
    LogCapture log;
    // Text that is no number, and numbers on either side of the valid 0 and 1. A refusal must also
    // load no correction table.
    for (const QVariant& refused : {QVariant("abc"), QVariant(2), QVariant(-1)}) {
        send(UI::UI_CMD_SIG_SET_GAIN, refused);
        EXPECT_EQ(answer(UI::UI_CMD_SIG_SET_GAIN), QVariant(false)) << refused.toString().toStdString();
    }
    EXPECT_EQ(log.count_containing("Temperature::get_correct_table"), 0);
    EXPECT_EQ(Access::gain_byte(*center), gain);
}

TEST_F(CommandMessages, WithoutACameraEveryCommandAnswersAFailure)
{
    start("none");
    LogCapture log;
    const uint8_t gain = Access::gain_byte(*center);
    send(UI::UI_CMD_SIG_SET_GAIN, 1);
    EXPECT_EQ(answer(UI::UI_CMD_SIG_SET_GAIN), QVariant(false));
    EXPECT_EQ(Access::gain_byte(*center), gain);
    EXPECT_EQ(log.count_containing("Temperature::get_correct_table"), 0);
    send(UI::UI_CMD_SIG_FFC_MANUAL, 0);
    EXPECT_EQ(answer(UI::UI_CMD_SIG_FFC_MANUAL), QVariant(false));
    send(UI::UI_CMD_SIG_READ_SN, 0);
    EXPECT_EQ(answer(UI::UI_CMD_SIG_READ_SN).toString(), "Read Error");
    send(UI::UI_CMD_SIG_GET_GAIN, 0);
    // Unlike the text reads, a gain query without a camera answers a plain number, 1, and leaves
    // the stored byte alone.
    EXPECT_EQ(answer(UI::UI_CMD_SIG_GET_GAIN), QVariant(1));
    // The palette read has no command behind it.
    send(UI::UI_CMD_SIG_GET_PALETTE, 1);
    EXPECT_EQ(answer(UI::UI_CMD_SIG_GET_PALETTE), QVariant(false));
    EXPECT_TRUE(log.mentions("UI_CMD_SIG_GET_PALETTE"));
    EXPECT_EQ(Access::gain_byte(*center), gain);
}

// A gain switch may take longer than the other commands' time-out; a
// device text read that long is given up.
TEST_F(CommandMessages, SlowCommandsWithinAndBeyondTheirTimeOuts)
{
    stream();
    // Both commands get the same delay of 3000 ms, so their different results come from their
    // time-outs alone.
    simcam_delay("basic_prop_tpd_sel_gain", 3000);
    QElapsedTimer clock;
    clock.start();
    // Taken before the first slow command, so the final check covers frames shown during either
    // wait.
    const int shown = displayed;
    send(UI::UI_CMD_SIG_SET_GAIN, 0);
    // Shows that the delay was really waited out and the success is not an early answer.
    EXPECT_GE(clock.elapsed(), 3000);
    EXPECT_EQ(answer(UI::UI_CMD_SIG_SET_GAIN), QVariant(true));
    EXPECT_EQ(Access::gain_byte(*center), 0);

    simcam_delay("basic_get_device_info", 3000);
    send(UI::UI_CMD_SIG_READ_SN, 0);
    // A time-out gives the same text as a missing camera.
    EXPECT_EQ(answer(UI::UI_CMD_SIG_READ_SN).toString(), "Read Error");
    // Frames kept coming while the commands waited.
    EXPECT_GT(displayed, shown);
}

} // namespace

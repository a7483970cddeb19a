/*
 * Runs commands through CmdThread against a simulated camera and checks the answers, the refusals
 * and the time limits. A command goes from do_cmd() to the running thread, which uses the Transfer
 * and handle given by set_handle(), and the effect is read back from the simulator's state and
 * call counts. Results come back through pointers packed into a QVariant by pointer_to(). The
 * CommandThread fixture makes a streaming camera with a bound handle, while the CmdThreadHandle
 * tests build cases where the handle is missing or not bound. Artificial delays and failures in
 * the simulator bring about the late and failed commands.
 */
#include "cmd_metatypes.h"
#include "cmd_thread.h"
#include "log_capture.h"
#include "camera_test_support.h"
#include "sim_camera.h"
#include "simcam.h"
#include "transfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using CmdThreadHandle = SimcamTest;

namespace {

// Lets unique_ptr release a handle with std::free, because the handle is a C allocation and must
// not go to delete.
struct HandleDeleter
{
    void operator()(dev_cmd_handle_t* h) const { std::free(h); }
};

// A streaming camera whose bound handle the running command thread uses.
class CommandThread : public testing::Test
{
protected:
    // Each step needs the one before it: the camera is found, opened and streaming before a handle
    // is made and bound. A failed assertion leaves SetUp at once, and Google Test then skips the
    // test body.
    void SetUp() override
    {
        ASSERT_EQ(t.scan(), 1);
        ASSERT_TRUE(t.open(0));
        ASSERT_TRUE(t.stream_start());
        dev_cmd_handle_t* h = nullptr;
        ASSERT_TRUE(t.create_cmd_handle(&h));
        // Ownership is taken before the bind is checked, so the handle is freed even if binding
        // fails.
        handle.reset(h);
        ASSERT_TRUE(t.bind_cmd_handle(h));
        cmd.start();
        cmd.set_handle(&t, h);
    }
    QJsonObject settings() const { return camera_state(0).value("settings").toObject(); }
    // Runs the event loop while it waits, in slices of up to 10 ms, and gives up after 20 seconds.
    // A failed assertion here ends only this helper, so the calling test goes on.
    void wait_until_idle()
    {
        QElapsedTimer clock;
        clock.start();
        while (cmd.is_pending() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(cmd.is_pending());
    }
    // The three limits are for the firmware update, for setting the gain and for all other
    // commands, in that order.
    static cmd_timeouts_t all(int ms) { return cmd_timeouts_t{ms, ms, ms}; }

    // Members are destroyed from the last to the first, so the handle, the Transfer and the
    // simulated camera all outlive the command thread.
    SimCamera sim;
    Transfer t;
    std::unique_ptr<dev_cmd_handle_t, HandleDeleter> handle;
    CmdThread cmd; // destroyed first: it waits for its thread
};

// The QVariant carries the exact pointer type, which do_cmd() checks: a gain_e* is accepted for
// CMD_GET_GAIN where a plain number is not. Only the address is packed, so the target must live
// until do_cmd() returns.
template <typename V>
QVariant pointer_to(V* target)
{
    return QVariant::fromValue(target);
}

} // namespace

TEST(CmdTimeouts, DefaultTable)
{
    const cmd_timeouts_t table;
    for (int type = 0; type < CMD_TYPE_NUM; ++type) {
        const int expected = type == CMD_UPDATE_FW ? 200000 : type == CMD_SET_GAIN ? 10000 : 2000;
        EXPECT_EQ(cmd_timeout_ms(table, cmd_type_e(type)), expected) << type;
    }
}

TEST_F(CmdThreadHandle, CommandsWithoutAHandleAreRefused)
{
    load_scenario("one256");
    Transfer t;
    CmdThread cmd;
    // The thread is already running, so the refusals below come from the missing handle and not
    // from a thread that was never started.
    cmd.start();
    LogCapture log;
    QString text;
    EXPECT_FALSE(cmd.do_cmd(CMD_READ_SN, pointer_to(&text)));
    dev_cmd_handle_t* h = nullptr;
    ASSERT_TRUE(t.create_cmd_handle(&h));
    cmd.set_handle(&t, h);
    // Setting a handle and then clearing it shows that the old one is not kept for later commands.
    cmd.set_handle(nullptr, nullptr);
    EXPECT_FALSE(cmd.do_cmd(CMD_READ_SN, pointer_to(&text)));
    // A Transfer without a handle counts as empty too, which makes the third of the three logged
    // refusals.
    cmd.set_handle(&t, nullptr);
    EXPECT_FALSE(cmd.do_cmd(CMD_READ_SN, pointer_to(&text)));
    EXPECT_EQ(log.count_text("CmdThread::do_cmd() handle is empty!"), 3);
    EXPECT_FALSE(cmd.is_pending());
    std::free(h);
}

TEST_F(CmdThreadHandle, UnboundHandleAnswersFalseAtOnce)
{
    load_scenario("one256");
    Transfer t;
    dev_cmd_handle_t* h = nullptr;
    ASSERT_TRUE(t.create_cmd_handle(&h));
    CmdThread cmd;
    // With limits of a minute, an answer within 30 seconds cannot come from running into the
    // time-out.
    cmd.set_timeouts(cmd_timeouts_t{60000, 60000, 60000});
    cmd.start();
    cmd.set_handle(&t, h);
    // A recognisable start value, so that a write to the caller's variable by the failed command
    // would show below.
    gain_e gain = gain_e(7);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(cmd.do_cmd(CMD_GET_GAIN, pointer_to(&gain)));
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(gain, gain_e(7));
    std::free(h);
}

TEST_F(CommandThread, WrongCommandNumbersPostNothing)
{
    LogCapture log;
    // SetUp has already made calls to the camera, so the count is compared with this one and not
    // with zero.
    const int calls = simcam_calls().size();
    for (int type : {2, 22, -1, 23, 1000})
        EXPECT_FALSE(cmd.do_cmd(cmd_type_e(type), 0)) << type;
    EXPECT_EQ(log.count_text("CmdThread::do_cmd() wrong cmd type!"), 5);
    EXPECT_FALSE(cmd.is_pending());
    EXPECT_EQ(simcam_calls().size(), calls);
}

TEST_F(CommandThread, InstantCommandReturnsWithoutWaitingForTheTimeOut)
{
    cmd.set_timeouts(all(60000));
    QElapsedTimer clock;
    clock.start();
    // If each command waited out its limit, 20 of them would take 20 minutes. A new text in every
    // round keeps an earlier answer from passing for a later one.
    for (int i = 0; i < 20; ++i) {
        QString pn;
        ASSERT_TRUE(cmd.do_cmd(CMD_READ_PN, pointer_to(&pn)));
        EXPECT_EQ(pn, "ZQ-P256-SIM");
    }
    EXPECT_LT(clock.elapsed(), 30000);
}

// The commands share one camera and build on each other, so their order matters: a value is set
// first, then read back, and the parameters are saved after the contrast has been changed.
TEST_F(CommandThread, EveryCommandReachesItsEntry)
{
    QString text;
    ASSERT_TRUE(cmd.do_cmd(CMD_READ_FW_VER, pointer_to(&text)));
    EXPECT_EQ(text, "1.5");
    ASSERT_TRUE(cmd.do_cmd(CMD_READ_SN, pointer_to(&text)));
    EXPECT_EQ(text, "SIM00000001");
    ASSERT_TRUE(cmd.do_cmd(CMD_READ_PN, pointer_to(&text)));
    EXPECT_EQ(text, "ZQ-P256-SIM");
    ASSERT_TRUE(cmd.do_cmd(CMD_READ_SENSOR_ID, pointer_to(&text)));
    EXPECT_EQ(text, "1230255");
    ASSERT_TRUE(cmd.do_cmd(CMD_READ_VTEMP, pointer_to(&text)));
    EXPECT_EQ(text, "3012");
    // A text command without a QString* still runs.
    EXPECT_TRUE(cmd.do_cmd(CMD_READ_PN, 0));

    ASSERT_TRUE(cmd.do_cmd(CMD_SET_GAIN, QVariant::fromValue(LOW_GAIN)));
    EXPECT_EQ(settings().value("gain").toInt(), 0);
    // Starts with the other gain, so the read has to change it for the check to pass.
    gain_e gain = HIGH_GAIN;
    ASSERT_TRUE(cmd.do_cmd(CMD_GET_GAIN, pointer_to(&gain)));
    EXPECT_EQ(gain, LOW_GAIN);

    // The camera counts palettes one higher than the command does: 4 is stored as 5, and reading
    // it back gives 4 again.
    ASSERT_TRUE(cmd.do_cmd(CMD_SET_PALETTE, 4));
    EXPECT_EQ(settings().value("palette").toInt(), 5);
    int palette = -1;
    ASSERT_TRUE(cmd.do_cmd(CMD_GET_PALETTE, pointer_to(&palette)));
    EXPECT_EQ(palette, 4);

    // Counted beforehand, so only a shutter update made by this command is measured.
    const int ffc = call_count("basic_shutter_update");
    ASSERT_TRUE(cmd.do_cmd(CMD_FFC_MANUAL, 0));
    EXPECT_EQ(call_count("basic_shutter_update"), ffc + 1);

    ASSERT_TRUE(cmd.do_cmd(CMD_SET_FFC_AUTO, QVariant::fromValue(ffc_auto_params_t{FFC_AUTO_MAX_INTERVAL, 77})));
    EXPECT_EQ(settings().value("auto_shutter_max_interval").toInt(), 77);
    // The structure works in both directions: its first member says which parameter is wanted, and
    // the value is filled in.
    ffc_auto_params_t auto_get{FFC_AUTO_MAX_INTERVAL, 0};
    ASSERT_TRUE(cmd.do_cmd(CMD_GET_FFC_AUTO, pointer_to(&auto_get)));
    EXPECT_EQ(auto_get.value, 77);

    ASSERT_TRUE(cmd.do_cmd(CMD_SHUTTER_SWITCH, 0));
    EXPECT_TRUE(camera_state(0).value("shutter_closed").toBool());

    ASSERT_TRUE(cmd.do_cmd(CMD_SWITCH_STREAM_SRC, QVariant::fromValue(STREAM_SRC_TYPE_1)));
    EXPECT_EQ(settings().value("stream_source").toInt(), 3);

    ASSERT_TRUE(cmd.do_cmd(CMD_SET_IMAGE_LEVEL, QVariant::fromValue(image_level_t{IMAGE_LEVEL_CONTRAST, 99, 0, 0})));
    EXPECT_EQ(settings().value("contrast").toInt(), 99);
    image_level_t level{IMAGE_LEVEL_CONTRAST, 0, 0, 0};
    ASSERT_TRUE(cmd.do_cmd(CMD_GET_IMAGE_LEVEL, pointer_to(&level)));
    EXPECT_EQ(level.level, 99u);

    ASSERT_TRUE(cmd.do_cmd(CMD_SAVE_PARAMS, 0));
    // The simulator keeps saved values apart from the current settings, so this shows that the
    // save took place and not only the earlier change.
    EXPECT_EQ(camera_state(0).value("saved").toObject().value("contrast").toInt(), 99);
    ASSERT_TRUE(cmd.do_cmd(CMD_RESTORE_PARAMS, 0));
    EXPECT_EQ(call_count("basic_restore_def_algorithm_param"), 1);

    ASSERT_TRUE(cmd.do_cmd(CMD_SET_TPD_PROP, QVariant::fromValue(tpd_prop_t{2, 0, 30.0f, 0, 0, 0})));
    // The camera holds whole kelvins: 30.0 + 273.15 = 303.15 is stored as 303. Reading it back
    // gives 303 - 273.15 = 29.85, which is why the value below is not 30.
    EXPECT_EQ(settings().value("tpd").toArray().at(2).toInt(), 303);
    tpd_prop_t prop{2, 0, 0, 0, 0, 0};
    ASSERT_TRUE(cmd.do_cmd(CMD_GET_TPD_PROP, pointer_to(&prop)));
    EXPECT_FLOAT_EQ(prop.prop2, 29.85f);

    const uint8_t payload[32] = {9};
    std::vector<uint8_t> image(1024);
    const int size = simcam_fw_image(payload, sizeof payload, 3, 4, image.data(), uint32_t(image.size()));
    ASSERT_GT(size, 0);
    QFile file("fw.bin");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(image.data()), size);
    // Closing the file writes out what is still buffered, so the update command finds the complete
    // image on disk.
    file.close();
    ASSERT_TRUE(cmd.do_cmd(CMD_UPDATE_FW, QString("./fw.bin")));
    ASSERT_TRUE(cmd.do_cmd(CMD_READ_FW_VER, pointer_to(&text)));
    // The image was built with 3 and 4 and reads back as "4.3", so the later argument comes first
    // in the text.
    EXPECT_EQ(text, "4.3");
}

TEST_F(CommandThread, FailedCommandAnswersFalse)
{
    simcam_fail("basic_get_device_info", -5, 2);
    QString sn;
    EXPECT_FALSE(cmd.do_cmd(CMD_READ_SN, pointer_to(&sn)));
    simcam_fail("test_cur_vtemp_get", -5, 1);
    QString vtemp;
    EXPECT_FALSE(cmd.do_cmd(CMD_READ_VTEMP, pointer_to(&vtemp)));
    // A failed read leaves the caller's text as it was.
    EXPECT_TRUE(vtemp.isEmpty());
    simcam_fail("basic_prop_tpd_sel_gain", -5, 1);
    EXPECT_FALSE(cmd.do_cmd(CMD_SET_GAIN, QVariant::fromValue(HIGH_GAIN)));
}

TEST_F(CommandThread, PayloadsThatDoNotConvertCleanlyAreRefused)
{
    struct payload_case_t
    {
        cmd_type_e type;
        QVariant argument;
        // An accepted argument must convert without loss to a value the command knows. Numeric
        // texts such as "0" pass, while "abc", 1.5 and a gain of 5 do not. Structures must come as
        // their own type, and result pointers must have the right type and not be null.
        bool accepted;
    };
    gain_e gain = HIGH_GAIN;
    const payload_case_t cases[] = {
        {CMD_SET_GAIN, QString("abc"), false},     // would read as low gain
        {CMD_SET_GAIN, 5, false},
        {CMD_SET_GAIN, 1.5, false},
        {CMD_SET_GAIN, QVariant(), false},
        {CMD_SET_GAIN, QString("0"), true},
        {CMD_SET_GAIN, 1, true},
        {CMD_SET_PALETTE, QString("x"), false},
        {CMD_SET_PALETTE, QString("3"), true},
        {CMD_SET_FFC_AUTO, 0, false},               // would switch the automatic shutter off
        {CMD_SET_FFC_AUTO, QString("1"), false},
        {CMD_SET_IMAGE_LEVEL, QVariantMap{}, false},
        {CMD_SET_TPD_PROP, 3, false},
        {CMD_SWITCH_STREAM_SRC, QString("two"), false},
        {CMD_SWITCH_STREAM_SRC, 2, true},
        {CMD_GET_GAIN, 1, false},                   // not a gain_e*
        {CMD_GET_GAIN, QVariant::fromValue(static_cast<gain_e*>(nullptr)), false},
        {CMD_GET_GAIN, pointer_to(&gain), true},
        {CMD_GET_TPD_PROP, QVariant::fromValue(static_cast<int*>(nullptr)), false},
        {CMD_UPDATE_FW, QVariantList{1, 2}, false},
    };
    for (const payload_case_t& c : cases) {
        // Accepted cases really run and change the camera, so the count is taken anew for each
        // case. A refused one must not reach the camera at all.
        const int calls = simcam_calls().size();
        // A new capture for each case, so that exactly one message is expected and not a running
        // total.
        LogCapture log;
        EXPECT_EQ(cmd.do_cmd(c.type, c.argument), c.accepted) << c.type << " " << qPrintable(c.argument.toString());
        if (!c.accepted) {
            EXPECT_EQ(simcam_calls().size(), calls) << c.type;
            EXPECT_EQ(log.count_text("CmdThread::do_cmd() wrong argument!"), 1) << c.type;
        }
    }
    // The only stream source accepted above was 2, which the camera holds as 1. The refused text
    // "two" left no trace.
    EXPECT_EQ(settings().value("stream_source").toInt(), 1);
}

TEST_F(CommandThread, SlowCommandTimesOutAndItsLateResultReachesNobody)
{
    // The limit of 150 ms is well below the delay of 600 ms, so the caller gives up while the
    // command is still running.
    cmd.set_timeouts(all(150));
    simcam_delay("basic_get_device_info", 600);
    LogCapture log;
    // Kept on the heap so that the test can destroy it at a chosen moment, before the late result
    // arrives.
    auto sn = std::make_unique<QString>("before");
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(cmd.do_cmd(CMD_READ_SN, pointer_to(sn.get())));
    // The bound is 10 ms under the limit, to allow for coarse timers.
    EXPECT_GE(clock.elapsed(), 140);
    EXPECT_EQ(log.count_text("CmdThread::do_cmd() cmd stuck!"), 1);
    EXPECT_EQ(*sn, "before");
    sn.reset(); // the caller's text is gone while the command still runs

    // No new command while the late one runs.
    QString pn;
    // A time-out ends only the caller's wait. The command stays pending until the thread is done
    // with it, and until then new ones are refused.
    EXPECT_TRUE(cmd.is_pending());
    EXPECT_FALSE(cmd.do_cmd(CMD_READ_PN, pointer_to(&pn)));
    EXPECT_EQ(log.count_text("CmdThread::do_cmd() previous cmd still running!"), 1);

    wait_until_idle();
    simcam_delay("basic_get_device_info", 0);
    cmd.set_timeouts(all(5000));
    // After the late command has ended, the same thread takes and completes a new one, so a
    // time-out does not block it for good.
    ASSERT_TRUE(cmd.do_cmd(CMD_READ_PN, pointer_to(&pn)));
    EXPECT_EQ(pn, "ZQ-P256-SIM");
    // The capture covers the whole test, so the count of one is still the first time-out.
    EXPECT_EQ(log.count_text("CmdThread::do_cmd() cmd stuck!"), 1);
}

TEST_F(CommandThread, GainTimeOutIsLongerThanTheOthers)
{
    // Scaled down: a gain switch of 300 ms fits its limit, a serial read
    // of 300 ms does not fit the limit of the other commands.
    cmd.set_timeouts(cmd_timeouts_t{200000, 2000, 100});
    simcam_delay("basic_prop_tpd_sel_gain", 300);
    // 300 ms is within the 2000 ms for setting the gain, although it is beyond the 100 ms for
    // other commands.
    EXPECT_TRUE(cmd.do_cmd(CMD_SET_GAIN, QVariant::fromValue(LOW_GAIN)));
    simcam_delay("basic_prop_tpd_sel_gain", 0);
    simcam_delay("basic_get_device_info", 300);
    QString sn;
    // Started after the gain command, so the message counted below can only come from the serial
    // read.
    LogCapture log;
    EXPECT_FALSE(cmd.do_cmd(CMD_READ_SN, pointer_to(&sn)));
    EXPECT_EQ(log.count_text("CmdThread::do_cmd() cmd stuck!"), 1);
    // The read outlasts its limit of 100 ms, so the test lets it finish before the fixture is
    // taken down.
    wait_until_idle();
}

TEST_F(CommandThread, CommandIssuedDuringTheWaitIsRefusedAndTheFirstCompletes)
{
    cmd.set_timeouts(all(10000));
    simcam_delay("basic_get_device_info", 200);
    // Starts as true, so only a refusal that really happened can make it false.
    bool nested_result = true;
    bool nested_ran = false;
    qint64 nested_ms = -1;
    // The timer fires after 20 ms, while the read below still has about 180 ms to go. It can only
    // run then because do_cmd() keeps handling events as it waits, and so a second do_cmd() is
    // entered from inside the first.
    QTimer::singleShot(20, [&] {
        QElapsedTimer clock;
        clock.start();
        QString text;
        nested_result = cmd.do_cmd(CMD_READ_PN, pointer_to(&text));
        nested_ms = clock.elapsed();
        nested_ran = true;
    });
    LogCapture log;
    QString sn;
    EXPECT_TRUE(cmd.do_cmd(CMD_READ_SN, pointer_to(&sn)));
    EXPECT_EQ(sn, "SIM00000001");
    // Asserted first, because the values checked below mean nothing if the timer did not fire.
    ASSERT_TRUE(nested_ran);
    EXPECT_FALSE(nested_result);
    // The nested call has to return at once. Waiting for the first command to finish would take
    // longer than this bound.
    EXPECT_LT(nested_ms, 100);
    // This differs from a command sent after a time-out, whose refusal is logged as "previous cmd
    // still running!".
    EXPECT_FALSE(log.mentions("CmdThread")); // refused without a log
}

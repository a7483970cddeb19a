// The bindings against camera libraries that lack some exports: each lookup
// fails with "function is null: <name>" and the operation answers as its
// Part of the binding says.
#include "camera_module_fixture.h"
#include "kt552uvctransferbasic.h"

#include "simcam.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace {

// The libraries built without some exports, linked into the working directory.
class PartialLibraries : public ModuleBinding
{
protected:
    // Takes the place of the base SetUp and does not call it. The links use relative paths, so the
    // working directory has to be set up first, and they must exist before a test builds a
    // binding, which loads the libraries.
    void SetUp() override
    {
        simcam_reset();
        workdir = std::make_unique<TestWorkdir>(false);
        const QString source = QStringLiteral(ZENTIQ_WORKDIR) + "/tests/partial_libs/";
        for (const char* lib : {"kt552_basic/libcamlink.so", "kt552_asic_384_640/libcamlink.so",
                                "kt552_asic_384_640/libdevctl.so"}) {
            QDir().mkpath(QFileInfo(lib).path());
            ASSERT_TRUE(QFile::link(source + lib, lib)) << lib;
        }
        load_scenario(quick_scenario("one256"));
    }
};

} // namespace

// A missing version export is not fatal: both bindings are still built and log an empty version,
// and only the getters report failure.
TEST_F(PartialLibraries, MissingVersionExportsGiveEmptyTexts)
{
    Kt552UvcTransferBasic basic;
    EXPECT_TRUE(messages.contains("function is null: libcamlink_version"));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferBasic libcamlink version:"));
    module();
    EXPECT_TRUE(messages.contains("function is null: camlink_version"));
    EXPECT_TRUE(messages.contains("Kt552UvcTransferAsic_384_640 libcamlink version:"));
    EXPECT_TRUE(messages.contains("function is null: devctl_version"));
    QString text;
    EXPECT_FALSE(basic.version_get(text));
    EXPECT_FALSE(module().camlink_version_get(text));
    EXPECT_FALSE(module().devctl_version_get(text));
}

TEST_F(PartialLibraries, MissingChipReadGivesAnUnknownProduct)
{
    Kt552UvcTransferBasic basic;
    device_cfg_t records[DEVICE_CFG_NUM] = {};
    ASSERT_TRUE(basic.scan(records));
    // Set to a real product beforehand, so the unknown type below proves that the call overwrote
    // it. The call still succeeds and lists streams.
    records[0].product_type = PRODUCT_TYPE_LYRA640;
    stream_info_t streams[STREAM_INFO_NUM] = {};
    EXPECT_TRUE(basic.product_type_and_stream_info_get(&records[0], streams));
    EXPECT_TRUE(messages.contains("function is null: standard_cmd_read"));
    EXPECT_EQ(records[0].product_type, PRODUCT_TYPE_UNKNOWN);
    EXPECT_EQ(streams[0].valid, 1);
    EXPECT_EQ(camera_state(0)["open"].toString(), "none");

    // The nines must turn into zeros: the call reports success without having read an id, so its
    // result alone does not show that one was read.
    uint8_t id[2] = {9, 9};
    EXPECT_TRUE(basic.custom_id_get(id));
    EXPECT_EQ(id[0], 0);
    EXPECT_EQ(id[1], 0);
    uint8_t cmd[8] = {}, answer[8] = {};
    EXPECT_EQ(basic.standard_cmd_read(cmd, 8, answer), -1);
}

TEST_F(PartialLibraries, MissingCloseSkipsTheRelease)
{
    ASSERT_TRUE(open());
    // Release depends on a close that worked, so the missing close export also keeps the release
    // from being called.
    EXPECT_FALSE(module().close());
    EXPECT_TRUE(messages.contains("function is null: camlink_camera_close"));
    EXPECT_EQ(call_count("camlink_camera_release"), 0);
}

TEST_F(PartialLibraries, MissingCommandExport)
{
    ASSERT_TRUE(open());
    // An arbitrary start value; a failed read must leave the caller's variable as it was.
    uint8_t mirror = 7;
    EXPECT_FALSE(module().image_params_get_mirror_en(&mirror));
    EXPECT_EQ(mirror, 7);
    EXPECT_TRUE(messages.contains("function is null: basic_image_mirror_flip"));
    messages.clear();
    // Setting one direction first reads the current state. That read is what fails, which is why
    // the message names the getter.
    EXPECT_FALSE(module().image_params_set_flip_en(1));
    EXPECT_TRUE(messages.contains("image_params_get_flip_en() failed!"));
    EXPECT_TRUE(module().shutter_update());   // the others are there
}

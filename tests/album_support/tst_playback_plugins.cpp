/*
 * Checks that PlaybackPlugins turns missing elements into the packages that supply them. The first
 * test uses an invented table and a lookup in a set, so it does not depend on the machine; the
 * others ask the installed registry.
 */
#include "playback_plugins.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(PlaybackPlugins, NamesEachMissingPackageOnceInTableOrder)
{
    // Two elements share "base", so a repeated package name would show.
    const std::vector<playback_element_t> table = {
        {"playbin", "base"}, {"videoconvert", "base"}, {"qtdemux", "good"}, {"avdec_h264", "libav"}};
    // In the third case playbin is present but videoconvert is not, which is enough to report
    // "base".
    const struct {
        QSet<QString> present;
        QStringList missing;
    } cases[] = {
        {{"playbin", "videoconvert", "qtdemux", "avdec_h264"}, {}},
        {{"playbin", "videoconvert", "qtdemux"}, {"libav"}},
        {{"playbin", "avdec_h264"}, {"base", "good"}},
        {{}, {"base", "good", "libav"}},
    };
    for (const auto& c : cases) {
        const PlaybackPlugins plugins(table, [&](const QString& e) { return c.present.contains(e); });
        EXPECT_EQ(plugins.missing_packages(), c.missing) << c.missing.join(",").toStdString();
    }
}

TEST(PlaybackPlugins, InstalledRegistryHasEveryElementOfOurRecordings)
{
    // The packages of the install script are present on this machine.
    EXPECT_EQ(PlaybackPlugins().missing_packages(), QStringList());
    // Checked one by one so that a failure names the element.
    for (const playback_element_t& e : PlaybackPlugins::recording_elements())
        EXPECT_TRUE(PlaybackPlugins::registry_has(e.element)) << e.element.toStdString();
}

TEST(PlaybackPlugins, ElementUnknownToRegistryNamesItsPackage)
{
    // qtdemux has to be installed here, leaving only the invented element's package.
    const PlaybackPlugins plugins({{"qtdemux", "gstreamer1.0-plugins-good"}, {"zq_no_such_decoder", "zq-codec-pack"}},
                                  &PlaybackPlugins::registry_has);
    EXPECT_EQ(plugins.missing_packages(), QStringList{"zq-codec-pack"});
}

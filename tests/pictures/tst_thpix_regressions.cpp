// Replays the fuzzer's committed inputs through the reader, and checks the
// seed tool's pictures: nothing may crash, a refused file leaves the record
// zeroed, and the valid seeds ("ok_*") open.

#include "picture_test_util.h"
#include "test_workdir.h"
#include "thpix_unpacker.h"

#include <QDir>
#include <QFileInfoList>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Touches every byte the record claims, so that the address checker sees a
// block shorter than its size.
uint64_t touch(const Thpix_AllData_t& r)
{
    uint64_t sum = 0;
    for (uint64_t i = 0; i < r.ir_data_size; ++i)
        sum += r.ir_data[i];
    for (uint64_t i = 0; i < r.temp_data_size; ++i)
        sum += r.temp_data[i];
    for (uint64_t i = 0; i < r.vl_data_size; ++i)
        sum += r.vl_data[i];
    for (uint32_t i = 0; i < r.dist_table_length; ++i)
        sum += r.dist_table[i];
    for (uint32_t i = 0; i < r.nuc_t_table_length; ++i)
        sum += r.nuc_t_table[i];
    const temp_measure_shape_info_t* node = r.temp_measure_shape_info;
    for (int i = 0; i < r.temp_measure_num; ++i, node = node->next)
        sum += node->type + uint64_t(strnlen(node->label, sizeof node->label));
    EXPECT_EQ(node, nullptr) << "the list holds temp_measure_num nodes";
    return sum;
}

// Opens every file of a folder; returns the names that opened.
QStringList replay(const QString& folder)
{
    QStringList opened;
    ThpixUnpacker unpacker;
    CoderRecord record;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    EXPECT_FALSE(files.isEmpty()) << folder.toStdString();
    for (const QFileInfo& file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        const int rst = unpacker.open(file.filePath(), &record.r);
        if (rst == 0) {
            touch(record.r);
            opened << file.fileName();
        } else {
            EXPECT_TRUE(rst == -1 || rst == -2);
            EXPECT_TRUE(is_all_zero(record.r));
        }
    }
    return opened;
}

QStringList valid_seeds(const QString& folder)
{
    return QDir(folder).entryList({"ok_*"}, QDir::Files, QDir::Name);
}

const QString source_dir = QStringLiteral(ZENTIQ_SOURCE_DIR);

TEST(Regressions, EveryCommittedRegressionIsHandled)
{
    replay(source_dir + "/fuzz/thpix/regressions");
}

TEST(Regressions, CommittedCorpusOpensItsValidSeeds)
{
    const QString corpus = source_dir + "/fuzz/thpix/corpus";
    EXPECT_EQ(replay(corpus), valid_seeds(corpus));
}

TEST(Regressions, SeedToolWritesValidAndRefusedPictures)
{
    TestWorkdir wd;
    QProcess tool;
    tool.start(QStringLiteral(ZENTIQ_WORKDIR) + "/thpix_seed", {wd.file("corpus"), wd.file("regressions")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(replay(wd.file("corpus")), valid_seeds(wd.file("corpus")));
    EXPECT_EQ(valid_seeds(wd.file("corpus")).size(), 4);
    EXPECT_EQ(replay(wd.file("regressions")), QStringList()) << "every damaged picture is refused";
}

} // namespace

/*
 * Checks how LocalFiles converts between paths and file URLs, and how it tells files from folders.
 * The conversions are compared with fixed strings and with QUrl; the file tests use entries
 * created on disk.
 */
#include "local_files.h"
#include "test_workdir.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

TEST(LocalFiles, UrlOfAbsolutePathRoundTripsThroughQUrl)
{
    const LocalFiles files;
    // '#', '?' and '%' must be escaped, or a URL parser would take them for a fragment, a query or
    // an escape. Spaces and Chinese characters stay readable.
    const struct {
        QString path;
        QString url;
    } cases[] = {
        {"/home/u/album", "file:///home/u/album"},
        {"/tmp/my album", "file:///tmp/my album"},
        {"/tmp/a#b/c?d", "file:///tmp/a%23b/c%3Fd"},
        {"/tmp/100%", "file:///tmp/100%25"},
        {QString::fromUtf8("/tmp/相册"), QString::fromUtf8("file:///tmp/相册")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files.from_path(c.path), c.url) << c.path.toStdString();
        // Decoding with QUrl checks from_path independently of to_path.
        EXPECT_EQ(QUrl(files.from_path(c.path)).toLocalFile(), c.path);
        EXPECT_EQ(files.to_path(c.url), c.path);
    }
}

TEST(LocalFiles, RelativePathBecomesAbsoluteNeverRootRelative)
{
    TestWorkdir wd;
    const LocalFiles files;
    const QString url = files.from_path("./album");
    EXPECT_EQ(url, QUrl::fromLocalFile(QDir::current().absoluteFilePath("album")).toString());
    // This form would name /album at the file system root.
    EXPECT_NE(url, "file:///./album");
    // Empty input stays empty instead of becoming the working directory.
    EXPECT_EQ(files.from_path(""), "");
}

TEST(LocalFiles, PathOnlyOfFileUrls)
{
    const LocalFiles files;
    EXPECT_EQ(files.to_path("qrc:/image/edit.png"), "");
    EXPECT_EQ(files.to_path("http://example.org/a.jpg"), "");
    EXPECT_EQ(files.to_path(""), "");
}

TEST(LocalFiles, IsFileOnlyForRegularFiles)
{
    TestWorkdir wd;
    const LocalFiles files;
    // Creates both levels, so album exists for the file below.
    ASSERT_TRUE(QDir().mkpath("album/thumbnail"));
    QFile f("album/a.jpg");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(files.is_file("album/a.jpg"));
    EXPECT_FALSE(files.is_file("album/thumbnail"));
    EXPECT_FALSE(files.is_file("album/missing.jpg"));
    EXPECT_FALSE(files.is_file(""));
    EXPECT_TRUE(files.is_folder("album/thumbnail"));
    EXPECT_FALSE(files.is_folder("album/a.jpg"));
    EXPECT_FALSE(files.is_folder("album/missing"));
    EXPECT_FALSE(files.is_folder(""));
}

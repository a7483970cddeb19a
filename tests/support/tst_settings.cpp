/*
 * Checks that values stored through IniSettings come back from the ini files, and that Resources
 * turns the stored language into a translation catalogue. A test writes Lang/CurLanguage with
 * IniSettings, or raw bytes with store_language, and then creates a new Resources, which has to
 * find the language in the same Settings.ini. The fixture sends the log to a file in the test's
 * directory, where log_text reads it.
 */
#include "ini_settings.h"
#include "logger.h"
#include "resources.h"
#include "test_workdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Bypasses IniSettings, so content that it would never write can be tested. A failed ASSERT leaves
// only this function, not the calling test.
void store_language(const QByteArray& raw_file)
{
    QDir().mkpath("kt552_asic_384_640");
    QFile f("kt552_asic_384_640/Settings.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(raw_file);
}

QByteArray log_text()
{
    QFile f("logs/rotating-log.txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SettingsTest : public testing::Test
{
protected:
    void SetUp() override { Logger::instance().initRotating(5242880, 3, "logs/rotating-log.txt", "rotate"); }
    TestWorkdir wd;
};

} // namespace

TEST_F(SettingsTest, NonAsciiLanguageNamesRoundTrip)
{
    for (const char* name : {"Čeština", "日本語", "Українська"}) {
        {
            // The writer is destroyed at the end of this block, before a second object reads the
            // value. The file itself must hold the name as plain UTF-8, not as escapes.
            IniSettings s;
            s.set_value("Lang", "CurLanguage", QString::fromUtf8(name));
        }
        IniSettings again;
        EXPECT_EQ(again.value("Lang", "CurLanguage").toString().toStdString(), name);
        QFile f("kt552_asic_384_640/Settings.ini");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(QByteArray("CurLanguage=") + name)) << name;
    }
}

TEST_F(SettingsTest, MissingValuesReadNullAndCommonFileIsSeparate)
{
    IniSettings s;
    EXPECT_TRUE(s.value("Lang", "CurLanguage").isNull());
    s.set_common_value("G", "k", 5);
    EXPECT_EQ(s.common_value("G", "k").toInt(), 5);
    EXPECT_TRUE(s.value("G", "k").isNull());
    EXPECT_TRUE(QFile::exists("Common.ini"));
    s.set_value("G", "a", 1);
    s.set_value("G", "b", 2);
    EXPECT_EQ(s.all_keys("G").toStringList(), QStringList({"a", "b"}));
    s.remove("G", "a");
    EXPECT_EQ(s.all_keys("G").toStringList(), QStringList({"b"}));
    s.remove_common("G", "k");
    EXPECT_TRUE(s.common_value("G", "k").isNull());
}

TEST_F(SettingsTest, NoSettingsFileGivesEnglish)
{
    Resources r;
    EXPECT_TRUE(r.load_translation());
    EXPECT_EQ(r.current_language(), "English");
    EXPECT_EQ(r.catalogue(), ":/translation/Corvanta_en_US.qm");
}

TEST_F(SettingsTest, StoredLanguagePicksItsCatalogue)
{
    const struct { const char* name; const char* suffix; } cases[] = {
        {"Deutsch", "deu_DEU"}, {"日本語", "ja_JA"}, {"Čeština", "cz_CZ"}, {"Português", "po_PT"},
        {"简体中文", "zh_CN"}, {"Nederlands", "du_NL"},
    };
    for (const auto& c : cases) {
        // The temporary is gone at the end of this statement, before Resources loads.
        IniSettings().set_value("Lang", "CurLanguage", QString::fromUtf8(c.name));
        Resources r;
        EXPECT_TRUE(r.load_translation()) << c.name;
        EXPECT_EQ(r.current_language().toStdString(), c.name);
        EXPECT_EQ(r.catalogue().toStdString(), std::string(":/translation/Corvanta_") + c.suffix + ".qm");
    }
}

TEST_F(SettingsTest, UnknownLanguageIsRefusedAndKept)
{
    // Differs from "English" only in case: names are matched exactly, and the refused name still
    // shows as the current language.
    IniSettings().set_value("Lang", "CurLanguage", "english");
    Resources r;
    EXPECT_FALSE(r.load_translation());
    EXPECT_EQ(r.current_language(), "english");
    EXPECT_TRUE(r.catalogue().isEmpty());
    EXPECT_TRUE(log_text().contains("[error] unknown language!"));
}

TEST_F(SettingsTest, EmptyOrGarbageFileDoesNotBreak)
{
    static const char garbage[] = "\x00\xff\xfe[[[=\n==\n[Lang\nCurLanguage";
    // The explicit length keeps the leading NUL byte, where a plain C string would end at once;
    // the -1 drops the terminator.
    for (const QByteArray& raw : {QByteArray(), QByteArray(garbage, sizeof garbage - 1)}) {
        store_language(raw);
        Resources r;
        r.load_translation();
        // For garbage only a non-null language is required, whatever load_translation returns.
        EXPECT_FALSE(r.current_language().isNull());
    }
    store_language(QByteArray());
    Resources r;
    EXPECT_TRUE(r.load_translation());
    EXPECT_EQ(r.current_language(), "English");
}

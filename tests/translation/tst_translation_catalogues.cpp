// The translation catalogues: their keys are what lupdate extracts from the
// sources, they are what scripts/translations writes, the fixed sample
// translations come back through QTranslator, English and the window title
// show the source text, and the 14 languages map to their catalogues.
#include "resources.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <iterator>
#include <gtest/gtest.h>

namespace {

// The .ts files are read from the source tree, while the .qm files are loaded from the resources
// under ":/".
const QString source_dir = QStringLiteral(ZENTIQ_SOURCE_DIR);
// Has to stay below source_dir: globals of one file are initialised in the order of their
// definition.
const QString catalogue_dir = source_dir + "/qml/translation";

// The first two fields are compared with Resources::languages, the third with the language
// attribute of the .ts file.
struct catalogue_t {
    const char* own_name;
    // Part of the catalogue's file name and not necessarily the locale: po_PT goes with pt_BR, and
    // cz_CZ with cs_CZ.
    const char* suffix;
    const char* language;
};

// Same order as Resources::languages, because the last test compares the two index by index.
const catalogue_t catalogues[14] = {
    {"简体中文", "zh_CN", "zh_CN"},   {"English", "en_US", "en_US"},     {"繁體中文", "zh_TW", "zh_TW"},
    {"日本語", "ja_JA", "ja_JP"},     {"Русский", "rus_RUS", "ru_RU"},   {"Deutsch", "deu_DEU", "de_DE"},
    {"Español", "es_ES", "es_ES"},    {"Português", "po_PT", "pt_BR"},   {"Français", "fr_FR", "fr_FR"},
    {"Italiano", "it_IT", "it_IT"},   {"Polski", "po_PL", "pl_PL"},      {"Čeština", "cz_CZ", "cs_CZ"},
    {"Українська", "uk_UA", "uk_UA"}, {"Nederlands", "du_NL", "nl_NL"},
};

// The identity of a message. The same source text in another context, or with another comment, is
// a separate entry.
struct message_key_t {
    QString context, source, comment;
    bool operator==(const message_key_t& o) const
    {
        return context == o.context && source == o.source && comment == o.comment;
    }
};
// QSet finds this overload through the key's namespace, and it must use the same fields as
// operator==. The separator keeps neighbouring fields apart: "ab" with "c" and "a" with "bc" would
// otherwise join to the same text.
uint qHash(const message_key_t& k) { return ::qHash(k.context + '\x1f' + k.source + '\x1f' + k.comment); }

struct ts_file_t {
    QString language;
    QSet<message_key_t> keys;
    // Translations that are neither marked unfinished nor empty.
    int finished = 0;
};

// Collects the keys in one pass and relies on the element order: a context's name comes before its
// messages, and source and comment come before the translation, where the key is stored. An
// unreadable file is reported and gives an empty result.
ts_file_t read_ts(const QString& path)
{
    ts_file_t out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return out;
    }
    QXmlStreamReader xml(&f);
    QString context;
    message_key_t key;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("TS"))
            out.language = xml.attributes().value("language").toString();
        else if (name == QLatin1String("name"))
            context = xml.readElementText();
        else if (name == QLatin1String("message"))
            key = {context, {}, {}};
        else if (name == QLatin1String("source"))
            key.source = xml.readElementText();
        else if (name == QLatin1String("comment"))
            key.comment = xml.readElementText();
        else if (name == QLatin1String("translation")) {
            // Taken before the text is read, since reading moves the reader past this element and
            // its attributes.
            const bool unfinished = xml.attributes().value("type") == QLatin1String("unfinished");
            // A translation may hold child elements, such as plural forms, which the default mode
            // would treat as an error.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!unfinished && !text.isEmpty())
                ++out.finished;
            // Checked before the insertion, because the set would silently swallow a repeated key.
            EXPECT_FALSE(out.keys.contains(key)) << path.toStdString() << " repeats " << key.source.toStdString();
            out.keys.insert(key);
        }
    }
    // atEnd() is also true after a parse error, so a broken file ends the loop just like a
    // complete one and only shows here.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return out;
}

// The list has one path per line, relative to the source folder. Blank lines are skipped, so a
// trailing newline adds no entry.
QStringList translated_sources()
{
    QFile f(catalogue_dir + "/lupdate_sources");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList out;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            out << source_dir + "/" + QString::fromUtf8(line.trimmed());
    return out;
}

// True only for a program that started, ended normally within 120 seconds and returned 0. Its
// output is forwarded, so its messages appear in the test's own output.
bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A file that cannot be opened gives an empty array.
QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString ts_path(const catalogue_t& c) { return catalogue_dir + "/Corvanta_" + c.suffix + ".ts"; }

// Asks a translator of its own that is not installed in the application. A text it does not know
// therefore comes back empty instead of as the source text, and the tests below use that to tell
// the two cases apart.
QString translate(const char* suffix, const char* context, const char* source)
{
    QTranslator t;
    EXPECT_TRUE(t.load(QStringLiteral(":/translation/Corvanta_") + suffix + ".qm")) << suffix;
    return t.translate(context, source);
}

} // namespace

TEST(TranslationCatalogues, EveryCatalogueHoldsExactlyTheExtractedKeys)
{
    QTemporaryDir tmp;
    const QString extracted = tmp.filePath("extracted.ts");
    // Extracts into a temporary file, so the catalogues in the source tree stay untouched. Without
    // that file the rest has nothing to compare, hence the ASSERT.
    ASSERT_TRUE(run(ZQ_LUPDATE, QStringList{"-silent", "-no-obsolete", "-locations", "none"}
                                    << translated_sources() << "-ts" << extracted));
    const ts_file_t keys = read_ts(extracted);
    // The core's own texts are among them.
    EXPECT_TRUE(keys.keys.contains({"CenterModule", "Read Error", {}}));
    EXPECT_TRUE(keys.keys.contains({"main", "Video saved", {}}));
    // A lower bound, so that an extraction finding almost nothing is noticed by itself.
    EXPECT_GT(keys.keys.size(), 150);

    for (const catalogue_t& c : catalogues) {
        const ts_file_t ts = read_ts(ts_path(c));
        EXPECT_EQ(ts.language, c.language) << c.suffix;
        // The sets are subtracted in both directions, which names each missing or surplus key
        // instead of only saying that the sets differ.
        for (const message_key_t& k : keys.keys - ts.keys)
            ADD_FAILURE() << c.suffix << " lacks " << k.context.toStdString() << " / " << k.source.toStdString();
        for (const message_key_t& k : ts.keys - keys.keys)
            ADD_FAILURE() << c.suffix << " holds the unused " << k.context.toStdString() << " / "
                          << k.source.toStdString();
    }
}

TEST(TranslationCatalogues, CommittedCataloguesAreTheGeneratorsOutput)
{
    QTemporaryDir tmp;
    // The script gets the same lupdate as the extraction test and writes to the temporary folder.
    ASSERT_TRUE(run("/usr/bin/python3",
                    {source_dir + "/scripts/translations", "--out", tmp.path(), "--lupdate", ZQ_LUPDATE}));
    QStringList committed = QDir(catalogue_dir).entryList({"*.ts"}, QDir::Files, QDir::Name);
    // The names are compared first, because the loop below only visits the files in the source
    // tree and would not notice an extra one from the script.
    EXPECT_EQ(committed, QDir(tmp.path()).entryList({"*.ts"}, QDir::Files, QDir::Name));
    EXPECT_EQ(committed.size(), 14);
    for (const QString& name : committed)
        EXPECT_TRUE(file_bytes(catalogue_dir + "/" + name) == file_bytes(tmp.filePath(name)))
            << name.toStdString() << " differs from what scripts/translations writes";
}

TEST(TranslationCatalogues, SampleTranslationsComeBackThroughTheTranslator)
{
    // English has no row, since its catalogue holds no finished translation; the next test covers
    // it.
    const struct {
        const char* suffix;
        const char* curve;
        const char* video;
    } rows[] = {
        {"zh_CN", "温度曲线", "录像已保存"},
        {"zh_TW", "溫度曲綫", "錄影已保存"},
        {"ja_JA", "温度曲線", "ビデオが保存されました"},
        {"rus_RUS", "Температурная кривая", "Видео сохранено"},
        {"deu_DEU", "Temperaturkurve", "Videoaufnahme gespeichert"},
        {"es_ES", "Curva de temperatura", "Vídeo guardado"},
        {"po_PT", "Curva de temperatura", "Vídeo salvo"},
        {"fr_FR", "Courbe de température", "Vidéo sauvegardée"},
        {"it_IT", "Curva di temperatura", "Video salvato"},
        {"po_PL", "Krzywa temperatury", "Zapisane wideo"},
        {"cz_CZ", "Teplotní křivka", "Video uloženo"},
        {"uk_UA", "Температурна крива", "Відео збережено"},
        {"du_NL", "Temperatuurcurve", "Video opgeslagen"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(translate(r.suffix, "BottomMenu", "Temperature curve"), QString::fromUtf8(r.curve)) << r.suffix;
        EXPECT_EQ(translate(r.suffix, "main", "Video saved"), QString::fromUtf8(r.video)) << r.suffix;
        // A text of another context is not translated by it.
        EXPECT_TRUE(translate(r.suffix, "TopMenu", "Video saved").isEmpty()) << r.suffix;
    }
}

TEST(TranslationCatalogues, EnglishAndTheWindowTitleShowTheSourceText)
{
    const ts_file_t english = read_ts(catalogue_dir + "/Corvanta_en_US.ts");
    EXPECT_FALSE(english.keys.isEmpty());
    // Every English entry is left unfinished, so the .qm file loads but is empty and Qt falls back
    // to the source text.
    EXPECT_EQ(english.finished, 0);
    QTranslator t;
    ASSERT_TRUE(t.load(":/translation/Corvanta_en_US.qm"));
    EXPECT_TRUE(t.isEmpty());
    for (const catalogue_t& c : catalogues) {
        // An empty result means the catalogue has no translation, so both titles stay the same in
        // every language.
        EXPECT_TRUE(translate(c.suffix, "main", "Zentiq View").isEmpty()) << c.suffix;
        EXPECT_TRUE(translate(c.suffix, "main", "Thermal Camera").isEmpty()) << c.suffix;
    }
}

TEST(TranslationCatalogues, FourteenLanguagesWithTheirCatalogues)
{
    // Stops on a mismatch, because the loop uses one index for both arrays.
    ASSERT_EQ(std::size(Resources::languages), std::size(catalogues));
    for (size_t i = 0; i < std::size(catalogues); ++i) {
        EXPECT_STREQ(Resources::languages[i].own_name, catalogues[i].own_name) << i;
        EXPECT_STREQ(Resources::languages[i].suffix, catalogues[i].suffix) << i;
        // Each language needs the compiled catalogue in the resources as well as its .ts source in
        // the tree.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/translation/Corvanta_") + catalogues[i].suffix + ".qm"))
            << catalogues[i].suffix;
        EXPECT_TRUE(QFile::exists(ts_path(catalogues[i]))) << catalogues[i].suffix;
    }
}

/*
 * Selects the interface language from the settings and installs its translation. load_translation
 * matches the stored name against the languages' own names, then uses the suffix of that entry to
 * find the catalogue in the resources.
 */
#include "resources.h"

#include "ini_settings.h"
#include "log_both.h"

#include <QCoreApplication>

const Resources::language_t Resources::languages[14] = {
    {"简体中文", "zh_CN"}, {"English", "en_US"}, {"繁體中文", "zh_TW"}, {"日本語", "ja_JA"},
    {"Русский", "rus_RUS"}, {"Deutsch", "deu_DEU"}, {"Español", "es_ES"}, {"Português", "po_PT"},
    {"Français", "fr_FR"}, {"Italiano", "it_IT"}, {"Polski", "po_PL"}, {"Čeština", "cz_CZ"},
    {"Українська", "uk_UA"}, {"Nederlands", "du_NL"},
};

Resources::Resources() : QObject(nullptr) {}

QString Resources::current_language() const { return language; }

QString Resources::catalogue() const { return translator.filePath(); }

bool Resources::load_translation()
{
    IniSettings settings;
    const QVariant stored = settings.value(QStringLiteral("Lang"), QStringLiteral("CurLanguage"));
    // Without a stored value the present language stays, at first "English".
    if (!stored.isNull())
        language = stored.toString();

    for (const auto& l : languages) {
        if (language == QString::fromUtf8(l.own_name)) {
            // For "Deutsch" this loads ":/translation/Corvanta_deu_DEU.qm".
            translator.load(QStringLiteral(":/translation/Corvanta_") + QLatin1String(l.suffix) + QStringLiteral(".qm"));
            // Removed first so that repeated loads do not register the same translator twice.
            QCoreApplication::removeTranslator(&translator);
            QCoreApplication::installTranslator(&translator);
            return true;
        }
    }
    log_both("error", "unknown language!");
    return false;
}

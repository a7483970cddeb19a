#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

// The interface language and its installed translation catalogue.
class Resources : public QObject
{
    Q_OBJECT
public:
    struct language_t {
        const char* own_name; // UTF-8
        const char* suffix;
    };
    static const language_t languages[14];

    Resources();

    QString current_language() const;
    bool load_translation();
    // Catalogue file of the translator after the last load (empty when none loaded).
    QString catalogue() const;

private:
    QTranslator translator;
    QString language = QStringLiteral("English");
};

#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace blotix {

// The program's texts, and Qt's own (its dialogs, buttons and key names), in the person's
// language. The languages are tried in the person's order of preference: the first that the
// program has a translation for wins, unless English, the language of the program's own texts,
// comes first. Qt's texts follow the program's language, so that no window mixes two languages.
// Made before the application exists, so that the command line speaks the language too, and
// installed into the application once it exists.
class Translations {
public:
    // Looks for translations for languages ("de", "de-DE", "fr-FR" ...), most wanted first; by
    // default the system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    explicit Translations(const QStringList& languages = QLocale::system().uiLanguages());
    Translations(const Translations&) = delete;  // the application holds its translators
    Translations& operator=(const Translations&) = delete;

    // The language of the loaded translation, as its file names it ("de"); empty: English.
    QString language() const { return loaded_ ? program_.language() : QString(); }
    // The program's own translation; nullptr when the program speaks English.
    const QTranslator* program() const { return loaded_ ? &program_ : nullptr; }
    // Whether Qt's own texts were found for the language (Debian's qt6-translations-l10n).
    bool hasQtTexts() const { return qtLoaded_; }

    // Installs the translations into the running application; they stay there as long as this
    // object lives.
    void install();

    // The folder of the program's compiled translations, bundled into the program.
    static QString folder();

private:
    bool loaded_ = false;
    QTranslator program_;
    QTranslator qt_;
    bool qtLoaded_ = false;
};

}  // namespace blotix

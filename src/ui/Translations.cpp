#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace blotix {

Translations::Translations(const QStringList& languages)
{
    for (const QString& name : languages) {
        const QLocale wanted(name);
        // The program's texts are English: a person who puts English first reads them as
        // they stand, whatever other languages follow.
        if (wanted.language() == QLocale::English)
            return;
        if (!program_.load(wanted, QStringLiteral("blotix"), QStringLiteral("_"), folder()))
            continue;
        loaded_ = true;
        qtLoaded_ = qt_.load(wanted, QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        return;
    }
}

void Translations::install()
{
    if (!loaded_)
        return;
    if (qtLoaded_)
        QCoreApplication::installTranslator(&qt_);
    // Installed last, asked first.
    QCoreApplication::installTranslator(&program_);
}

QString Translations::folder()
{
    return QStringLiteral(":/i18n");
}

}  // namespace blotix

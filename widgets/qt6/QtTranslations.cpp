/*
 * Installs Qt's own translations for the default locale if a matching file loads.
 */
#include "widgets/qt6/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {

void LoadForDesktopLanguage() {
    // Static because installTranslator does not take ownership.
    static QTranslator Qt;
    if (Qt.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&Qt);
}

}  // namespace Translations

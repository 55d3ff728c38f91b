#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace lumeko {

Translations::Translations(Language language, const QString& programFolder) {
    if (language == Language::English) {
        // The program's texts are written in Chinese; Qt's own are English already.
        if (programTexts_.load(QStringLiteral(":/i18n/lumeko_en.qm")))
            QCoreApplication::installTranslator(&programTexts_);
        hasQtTexts_ = true;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return;
    }
    const QString name = QStringLiteral("qtbase_zh_CN");
    for (const QString& folder : {programFolder + QStringLiteral("/translations"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (qtTexts_.load(name, folder)) {
            QCoreApplication::installTranslator(&qtTexts_);
            hasQtTexts_ = true;
            break;
        }
    }
    // Dialogs take their direction and number formats from the default locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

Translations::~Translations() {
    QCoreApplication::removeTranslator(&programTexts_);
    QCoreApplication::removeTranslator(&qtTexts_);
}

} // namespace lumeko

#pragma once

#include "app/AppOptions.h"

#include <QString>
#include <QTranslator>

namespace lumeko {

// The program's texts and Qt's own (button captions, file dialogs) in the chosen language,
// whatever the system's language is, for as long as this object lives. Qt's Simplified
// Chinese texts come from the folder "translations" beside the program, else from Qt's own
// translations folder.
class Translations {
public:
    explicit Translations(Language language, const QString& programFolder);
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;
    ~Translations();

    // Whether Qt's own texts were found for the language (English needs none).
    bool hasQtTexts() const { return hasQtTexts_; }

private:
    QTranslator qtTexts_;
    QTranslator programTexts_;
    bool hasQtTexts_ = false;
};

} // namespace lumeko

#pragma once

#include "app/l10n/app_localizations.h"

#include <QLocale>

#include <memory>

namespace l10n {

// Hands a localization scope the table for a locale. Holds nothing; instance() serves everyone.
class AppLocalizationsDelegate {
public:
    static const AppLocalizationsDelegate &instance();

    // True exactly when the locale's language has a table.
    bool isSupported(const QLocale &locale) const;
    // The table, ready at once: the first paint after a language change already has its texts.
    std::unique_ptr<AppLocalizations> load(const QLocale &locale) const
    {
        return lookupAppLocalizations(locale);
    }
    // Tables hold no data, so a scope never needs to reload one.
    bool shouldReload(const AppLocalizationsDelegate &) const { return false; }
};

} // namespace l10n

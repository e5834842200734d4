/*
 * Provides the one shared delegate and decides by language code whether a locale has a table.
 */
#include "app/l10n/app_localizations_delegate.h"

namespace l10n {

const AppLocalizationsDelegate &AppLocalizationsDelegate::instance()
{
    static const AppLocalizationsDelegate delegate;
    return delegate;
}

bool AppLocalizationsDelegate::isSupported(const QLocale &locale) const
{
    // Only the language counts: de_AT and de_DE both give "de".
    const QString code = QLocale::languageToCode(locale.language());
    for (const auto language : kAppLocalizationsLanguages)
        if (code == QLatin1String(language.data(), static_cast<qsizetype>(language.size())))
            return true;
    return false;
}

} // namespace l10n

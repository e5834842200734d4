#include "app/l10n/unsupported_locale_error.h"

namespace l10n {

QString localeTextForm(const QLocale &locale)
{
    // bcp47Name() leaves out the script and country a language implies ("it", not "it_IT"),
    // so only the parts that were actually chosen appear.
    return locale.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_'));
}

namespace {

std::string unsupportedMessage(const QLocale &locale)
{
    const QString message =
        QStringLiteral(
            "AppLocalizations.delegate failed to load unsupported locale \"%1\". This is likely an issue "
            "with the localizations generation tool. Please report it to the maintainers of "
            "brevalo-l10n-gen with a reproducible sample and the generator's configuration.")
            .arg(localeTextForm(locale));
    return message.toStdString();
}

} // namespace

UnsupportedLocaleError::UnsupportedLocaleError(const QLocale &locale)
    : std::runtime_error(unsupportedMessage(locale))
{
}

} // namespace l10n

/*
 * Cleans markup out of alert texts and builds report titles from a module and a frequency. The two
 * tag removers share stripTags and differ only in what replaces a line break. The two title
 * functions share one builder, which takes its words from the table of texts it is handed.
 */
#include "app/helpers/functions.h"

#include "app/l10n/app_localizations.h"

#include <QLocale>
#include <QRegularExpression>

#include <memory>

namespace functions {

namespace {

QString stripTags(const QString &text, const QString &lineBreak)
{
    // The lookahead spares a br only when it closes directly: "<br />" stays, while "<br class=x>"
    // goes like other tags. A "<" with no ">" after it is left alone.
    static const QRegularExpression tag(QStringLiteral(R"(<(?!br\s*/?>)[^>]*>)"));
    QString result = text;
    result.remove(tag);
    return result.replace(QStringLiteral("<br>"), lineBreak);
}

QString moduleName(const AppLocalizations &texts, int moduleId)
{
    switch (moduleId) {
    case 1:
        return texts.dashboard();
    case 12:
        return texts.locationReporting();
    case 18:
        return texts.advancedReporting();
    default:
        return texts.none();
    }
}

QString frequencyName(const AppLocalizations &texts, int specialType)
{
    switch (specialType) {
    case 1:
        return texts.scheduled();
    case 2:
        return texts.onDemand();
    default:
        return texts.none();
    }
}

} // namespace

QString removeHtmlTags(const QString &text)
{
    return stripTags(text, QStringLiteral("\n"));
}

QString removeAllHtmlTags(const QString &text)
{
    return stripTags(text, QStringLiteral(" "));
}

QString replaceString(const QString &text)
{
    QString result = text;
    return result.replace(QStringLiteral("| "), QStringLiteral("\n"));
}

QString getPageTitle(int moduleId, int specialType)
{
    // Built on the first call and kept, so later calls skip the lookup.
    static const std::unique_ptr<AppLocalizations> english =
        lookupAppLocalizations(QLocale(QLocale::English));
    return getPageTitle(*english, moduleId, specialType);
}

QString getPageTitle(const AppLocalizations &texts, int moduleId, int specialType)
{
    // Unknown numbers still give a full title, with none() on that side of the slash.
    return moduleName(texts, moduleId) + QStringLiteral(" / ") + frequencyName(texts, specialType);
}

} // namespace functions

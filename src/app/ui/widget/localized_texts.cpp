#include "app/ui/widget/localized_texts.h"

#include "app/helpers/time_functions.h"
#include "app/l10n/app_localizations_delegate.h"
#include "app/l10n/app_localizations_keys.h"

#include "app/l10n/language_follower.h"

#include <QHash>
#include <QLabel>
#include <QWidget>

#include <memory>

const AppLocalizations &localizedTexts(const QWidget *widget)
{
    if (const AppLocalizations *texts = AppLocalizations::of(widget))
        return *texts;
    QLocale locale = widget ? widget->locale() : QLocale();
    if (!l10n::AppLocalizationsDelegate::instance().isSupported(locale))
        locale = QLocale(QLocale::English);
    // Tables hold no data, so one per language serves every caller.
    static QHash<int, std::shared_ptr<AppLocalizations>> tables;
    auto &table = tables[int(locale.language())];
    if (!table)
        table = lookupAppLocalizations(locale);
    return *table;
}

QString translatedKnownText(const AppLocalizations &texts, const QString &english)
{
    using Getter = QString (AppLocalizations::*)() const;
    static const QHash<QString, Getter> byEnglish = [] {
        QHash<QString, Getter> keys;
        const auto table = lookupAppLocalizations(QLocale(QLocale::English));
        for (const l10n::LocalizationKey &key : l10n::allKeys())
            keys.insert(((*table).*key.text)(), key.text);
        return keys;
    }();
    const auto found = byEnglish.constFind(english);
    return found == byEnglish.constEnd() ? english : (texts.*found.value())();
}

QString errorText(const AppLocalizations &texts, const QString &message)
{
    return texts.anErrorOccurred().arg(translatedKnownText(texts, message));
}

void showTimeAgo(QLabel *label, const QString &serverTime, const QString &prefix)
{
    auto show = [label, serverTime, prefix] {
        label->setText(prefix + timeAgo(localizedTexts(label), serverTime));
    };
    show();
    l10n::followLanguage(label, show);
}

QString timeAgo(const AppLocalizations &texts, const QString &serverTime)
{
    using Unit = time_functions::Elapsed::Unit;
    const std::optional<time_functions::Elapsed> elapsed = time_functions::elapsedSince(serverTime);
    if (!elapsed)
        return serverTime;
    switch (elapsed->unit) {
    case Unit::moment:
        return texts.aMomentAgo();
    case Unit::minute:
        return texts.aMinuteAgo();
    case Unit::minutes:
        return texts.minutesAgo().arg(elapsed->count);
    case Unit::hour:
        return texts.aboutAnHourAgo();
    case Unit::hours:
        return texts.hoursAgo().arg(elapsed->count);
    case Unit::day:
        return texts.aDayAgo();
    case Unit::days:
        return texts.daysAgo().arg(elapsed->count);
    case Unit::month:
        return texts.aboutAMonthAgo();
    case Unit::months:
        return texts.monthsAgo().arg(elapsed->count);
    case Unit::year:
        return texts.aboutAYearAgo();
    case Unit::years:
        break;
    }
    return texts.yearsAgo().arg(elapsed->count);
}

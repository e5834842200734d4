#include "app/ui/widget/localized_texts.h"

#include "app/l10n/app_localizations_delegate.h"

#include <QHash>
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

#include "app/ui/view/userauth/login_texts.h"

#include <QLocale>

const AppLocalizations &loginTexts(const QWidget *widget)
{
    if (const AppLocalizations *table = AppLocalizations::of(widget))
        return *table;
    static const std::unique_ptr<AppLocalizations> english =
        lookupAppLocalizations(QLocale(QLocale::English));
    return *english;
}

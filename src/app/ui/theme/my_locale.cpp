/*
 * Keeps the chosen language name in the store and in memory, and carries a switch on to the
 * application and the localization scopes.
 */
#include "app/ui/theme/my_locale.h"

#include "app/constants/app_global.h"
#include "app/l10n/localization_scope.h"

#include <QGuiApplication>

MyLocale::MyLocale(std::shared_ptr<SettingsStore> store)
    : _store(std::move(store)), _language(_store->stringValue(settings_keys::lang, kDefaultLanguage))
{
}

QLocale MyLocale::localeFor(const QString &name)
{
    return QLocale(QLocale::codeToLanguage(LanguageModel::findByName(name).code));
}

QLocale MyLocale::currentLocale() const
{
    return localeFor(_language);
}

void MyLocale::switchLocal(const QString &name)
{
    // Stored first: a put that throws leaves the held language and the interface as they were.
    _store->put(settings_keys::lang, name);
    _language = name;
    applyToApplication();
    l10n::LocalizationScope::switchAll(currentLocale());
}

void MyLocale::applyToApplication() const
{
    const QLocale locale = currentLocale();
    QLocale::setDefault(locale);
    // Without a GUI application the cast gives null and only the default locale changes.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(locale.textDirection());
}

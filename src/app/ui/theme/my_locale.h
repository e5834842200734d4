#pragma once

#include "app/ui/theme/settings_store.h"

#include <QLocale>
#include <QString>

#include <memory>

// The interface language, kept as its display name under "lang" in the "settings" store.
class MyLocale {
public:
    static inline const QString kDefaultLanguage = QStringLiteral("English");

    explicit MyLocale(std::shared_ptr<SettingsStore> store);

    QString language() const { return _language; }

    // The locale of the held name's language code; English for a name outside the language table.
    QLocale currentLocale() const;

    // Stores "lang" = name and switches the running interface to its locale at once:
    // every localization scope, the default locale and the application's layout direction.
    void switchLocal(const QString &name);
    // Makes the held language the default locale and the application's layout direction,
    // which dialogs and other windows outside the root's scope read (at start and at each
    // switch).
    void applyToApplication() const;

    // The locale for a language display name (English for any other name).
    static QLocale localeFor(const QString &name);

    // The store the language is kept in (the "settings" box, or memory when it could not open).
    const std::shared_ptr<SettingsStore> &store() const { return _store; }

private:
    std::shared_ptr<SettingsStore> _store;
    QString _language;
};

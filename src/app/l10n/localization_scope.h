#pragma once

#include "app/l10n/app_localizations.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QWidget;

namespace l10n {

// The language the user's system speaks: the best guess of what the user
// reads where no language was chosen in the application. Tests put another
// in its place (none: the system's again).
QLocale systemLocale();
void setSystemLocale(std::optional<QLocale> locale);

// The interface language of a widget tree. Installed on the root widget, it holds the
// table of the current locale (found by AppLocalizations::of from any widget below),
// sets the tree's locale and its layout direction (right to left for Arabic), and
// announces each change so screens can re-read their texts.
class LocalizationScope : public QObject {
    Q_OBJECT

public:
    // Installs a scope on host (replacing an earlier one there) with the given locale.
    static LocalizationScope *install(QWidget *host, const QLocale &locale);
    // The scope installed on the widget itself, or nullptr.
    static LocalizationScope *on(const QWidget *widget);
    // Switches every installed scope to the locale.
    static void switchAll(const QLocale &locale);

    ~LocalizationScope() override;

    QLocale locale() const { return _locale; }
    const AppLocalizations &localizations() const { return *_table; }

    // A locale without a table resolves to English, the first language of the table.
    void setLocale(const QLocale &locale);

signals:
    void localeChanged(const QLocale &locale);

private:
    explicit LocalizationScope(QWidget *host);

    QLocale resolve(const QLocale &requested) const;

    QWidget *_host;
    QLocale _locale;
    std::unique_ptr<AppLocalizations> _table;
};

} // namespace l10n

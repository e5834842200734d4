#include "app/l10n/localization_scope.h"

#include "app/l10n/app_localizations_delegate.h"

#include <QWidget>

namespace l10n {

namespace {

QList<QPointer<LocalizationScope>> &liveScopes()
{
    static QList<QPointer<LocalizationScope>> scopes;
    return scopes;
}

std::optional<QLocale> &systemLocaleInPlace()
{
    static std::optional<QLocale> locale;
    return locale;
}

} // namespace

QLocale systemLocale()
{
    return systemLocaleInPlace().value_or(QLocale::system());
}

void setSystemLocale(std::optional<QLocale> locale)
{
    systemLocaleInPlace() = std::move(locale);
}

LocalizationScope *LocalizationScope::install(QWidget *host, const QLocale &locale)
{
    Q_ASSERT(host);
    delete on(host);
    auto *scope = new LocalizationScope(host);
    scope->setLocale(locale);
    return scope;
}

LocalizationScope *LocalizationScope::on(const QWidget *widget)
{
    return widget ? widget->findChild<LocalizationScope *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void LocalizationScope::switchAll(const QLocale &locale)
{
    // Copy: a listener may install or remove a scope while we walk the list.
    const auto scopes = liveScopes();
    for (const auto &scope : scopes)
        if (scope)
            scope->setLocale(locale);
}

LocalizationScope::LocalizationScope(QWidget *host) : QObject(host), _host(host)
{
    liveScopes().append(this);
}

LocalizationScope::~LocalizationScope()
{
    liveScopes().removeAll(this);
    liveScopes().removeAll(nullptr);
}

QLocale LocalizationScope::resolve(const QLocale &requested) const
{
    if (AppLocalizationsDelegate::instance().isSupported(requested))
        return requested;
    return QLocale(QLocale::English);
}

void LocalizationScope::setLocale(const QLocale &requested)
{
    const QLocale locale = resolve(requested);
    const bool languageChanged = !_table || locale.language() != _locale.language();
    _locale = locale;
    if (languageChanged)
        _table = AppLocalizationsDelegate::instance().load(locale);
    // The direction first: a screen that draws itself anew at the locale's
    // change (a chart, whose legend and tooltips take the side the direction
    // gives them then) must see the new direction already.
    _host->setLayoutDirection(locale.textDirection());
    _host->setLocale(locale);
    emit localeChanged(locale);
}

} // namespace l10n

const AppLocalizations *AppLocalizations::of(const QWidget *widget)
{
    for (const QWidget *current = widget; current; current = current->parentWidget())
        if (const auto *scope = l10n::LocalizationScope::on(current))
            return &scope->localizations();
    return nullptr;
}

/*
 * Holds the theme choice in memory over a settings store and turns it into colours through the
 * accent table. The constructor reads the store once; the switch methods write to it, then update
 * the members, then emit changed(), so a listener finds both in step.
 */
#include "app/ui/theme/my_theme.h"

#include "app/ui/theme/accent_table.h"

// The members are initialised in the order the class declares them, so _store must stay declared
// first: the others read through it.
MyTheme::MyTheme(std::shared_ptr<SettingsStore> store, QObject *parent)
    : QObject(parent), _store(std::move(store)),
      _isDark(_store->boolValue(settings_keys::darkMode, kDefaultDarkMode)),
      _useSystemTheme(_store->boolValue(settings_keys::useSystemTheme, kDefaultUseSystemTheme)),
      _themeColor(_store->stringValue(settings_keys::themeColor, kDefaultThemeColor)),
      _cardGrad(_store->intValue(settings_keys::cardGrad, kDefaultCardGrad)),
      _bottomGrad(_store->intValue(settings_keys::bottomGrad, kDefaultBottomGrad)),
      _colorHue(_store->intValue(settings_keys::colorHue, kDefaultColorHue))
{
}

const QList<QList<QColor>> &MyTheme::bottomGradients() const
{
    return accent_table::bottomGradients();
}

const QList<QList<QColor>> &MyTheme::cardGradients() const
{
    return accent_table::cardGradients();
}

QList<QColor> MyTheme::cardGradient() const
{
    const auto &lists = cardGradients();
    // A negative or too large index takes the fallback. That fallback is fetched on every call, so
    // the table must keep a list at the default index.
    return lists.value(_cardGrad, lists.at(kDefaultCardGrad));
}

QList<QColor> MyTheme::bottomGradient() const
{
    const auto &lists = bottomGradients();
    return lists.value(_bottomGrad, lists.at(kDefaultBottomGrad));
}

void MyTheme::switchTheme(bool dark)
{
    // Stored first: a failed write throws before anything here has changed.
    _store->putAll({{settings_keys::darkMode, dark}, {settings_keys::useSystemTheme, false}});
    _isDark = dark;
    _useSystemTheme = false;
    emit changed();
}

void MyTheme::switchColor(const QString &name, int shade)
{
    // Name and shade go out in one batch because they are only meaningful together. Picking the
    // current accent again still writes and notifies.
    _store->putAll({{settings_keys::themeColor, name}, {settings_keys::colorHue, shade}});
    _themeColor = name;
    _colorHue = shade;
    emit changed();
}

QColor MyTheme::getColor(const QString &name, int shade) const
{
    if (auto color = accent_table::lookup(name, shade))
        return *color;
    // A known name with an unknown shade ends here: "Teal" at 500 gives "Teal" at 400.
    if (auto color = accent_table::lookup(name, kDefaultColorHue))
        return *color;
    // Dereferenced unchecked, so both names must keep a 400 shade in the accent table.
    return *accent_table::lookup(_isDark ? QStringLiteral("Teal") : QStringLiteral("Light Blue"), 400);
}

bool MyTheme::darkModeControlOn() const
{
    return _store->boolValue(settings_keys::darkMode, kDefaultDarkMode);
}

void MyTheme::switchThemeFromControl(bool dark, const QString &controlLabel)
{
    // An empty label skips only this extra write; switchTheme still stores the mode and notifies.
    if (!controlLabel.isEmpty())
        _store->putAll({{controlLabel, dark}, {settings_keys::useSystemTheme, false}});
    switchTheme(dark);
}

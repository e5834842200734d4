#pragma once

#include "app/ui/theme/settings_store.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// The theme state: dark or light, the accent colour and its shade, and the
// dark-mode gradients. Loaded from the "settings" store once; every change is
// written to the store first and announced second, so listeners that rebuild
// from the store see the new value.
class MyTheme : public QObject {
    Q_OBJECT

public:
    static constexpr bool kDefaultDarkMode = true;
    static constexpr bool kDefaultUseSystemTheme = false;
    static constexpr int kDefaultColorHue = 400;
    static constexpr int kDefaultCardGrad = 4;
    static constexpr int kDefaultBottomGrad = 3;
    static inline const QString kDefaultThemeColor = QStringLiteral("Teal");

    explicit MyTheme(std::shared_ptr<SettingsStore> store, QObject *parent = nullptr);

    bool isDark() const { return _isDark; }
    bool useSystemTheme() const { return _useSystemTheme; }
    QString themeColor() const { return _themeColor; }
    int colorHue() const { return _colorHue; }
    int cardGradIndex() const { return _cardGrad; }
    int bottomGradIndex() const { return _bottomGrad; }

    const QList<QList<QColor>> &bottomGradients() const;
    const QList<QList<QColor>> &cardGradients() const;
    // The selected lists; a stored index outside its table gives the default list.
    QList<QColor> cardGradient() const;
    QList<QColor> bottomGradient() const;

    // Stores "darkMode" = dark and "useSystemTheme" = false, then notifies.
    void switchTheme(bool dark);
    // Stores "themeColor" = name and "colorHue" = shade, then notifies.
    void switchColor(const QString &name, int shade);

    // The accent table's colour. A name outside the table gives "Teal" 400 while dark and
    // "Light Blue" 400 while light; a known name at a shade outside the table gives its 400 shade.
    QColor getColor(const QString &name, int shade) const;
    QColor currentColor() const { return getColor(_themeColor, _colorHue); }

    // For the dark-mode switch and toggle: their position follows "darkMode", the value that
    // decides the theme (the per-language label key would read as unset after a language change).
    bool darkModeControlOn() const;
    // A dark-mode control was moved: keeps its position under its label key (read by older
    // builds), stores "useSystemTheme" = false and switches the theme.
    void switchThemeFromControl(bool dark, const QString &controlLabel);

signals:
    void changed();

private:
    std::shared_ptr<SettingsStore> _store;
    bool _isDark;
    bool _useSystemTheme;
    QString _themeColor;
    int _cardGrad;
    int _bottomGrad;
    int _colorHue;
};

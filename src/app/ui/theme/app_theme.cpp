#include "app/ui/theme/app_theme.h"

#include "app/constants/app_global.h"
#include "app/core/registry.h"
#include "app/ui/style/app_style.h"
#include "app/ui/style/my_style.h"
#include "app/ui/theme/my_theme.h"

#include <QApplication>
#include <QFont>
#include <QMutex>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace apptheme {

namespace {

QColor withAlpha(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// The colour over a background, made opaque: Fusion derives the shades of a
// button or dropdown from its button colour and drops that colour's alpha, so
// a see-through disabled fill would be painted at full strength.
QColor over(const QColor &background, const QColor &color, double opacity)
{
    const auto mix = [opacity](int below, int above) {
        return static_cast<int>(std::lround(below + (above - below) * opacity));
    };
    return QColor(mix(background.red(), color.red()), mix(background.green(), color.green()),
                  mix(background.blue(), color.blue()));
}

QPalette paletteFor(const ColorScheme &s)
{
    QPalette p;
    auto set = [&p](QPalette::ColorRole role, const QColor &color) {
        p.setColor(QPalette::All, role, color);
    };
    set(QPalette::Window, s.surface);
    set(QPalette::WindowText, s.onSurface);
    set(QPalette::Base, s.surfaceContainerLow);
    set(QPalette::AlternateBase, s.surfaceContainer);
    set(QPalette::Text, s.onSurface);
    set(QPalette::PlaceholderText, s.onSurfaceVariant);
    set(QPalette::Button, s.surfaceContainerHigh);
    set(QPalette::ButtonText, s.onSurface);
    set(QPalette::BrightText, s.error);
    set(QPalette::Highlight, s.primary);
    set(QPalette::HighlightedText, s.onPrimary);
    set(QPalette::Link, s.primary);
    set(QPalette::LinkVisited, s.tertiary);
    set(QPalette::ToolTipBase, s.inverseSurface);
    set(QPalette::ToolTipText, s.inverseOnSurface);
    set(QPalette::Light, s.surfaceContainerHighest);
    set(QPalette::Midlight, s.surfaceContainerHigh);
    set(QPalette::Mid, s.outlineVariant);
    set(QPalette::Dark, s.outline);
    set(QPalette::Shadow, s.shadow);
    const QColor disabled = withAlpha(s.onSurface, 0.38);
    for (auto role : {QPalette::WindowText, QPalette::PlaceholderText})
        p.setColor(QPalette::Disabled, role, disabled);
    // A locked button or dropdown: the faint on-surface tint over the page,
    // opaque, so it keeps to the theme (light on light, dark on dark).
    const QColor lockedFill = over(s.surface, s.onSurface, 0.12);
    p.setColor(QPalette::Disabled, QPalette::Button, lockedFill);
    p.setColor(QPalette::Disabled, QPalette::Highlight, lockedFill);
    // The value of a locked field or dropdown must still read: muted, solid,
    // at least 4.5:1 on the page and on that fill.
    const QColor locked = readableOn(s.onSurfaceVariant, {s.surface, s.surfaceContainerHigh, lockedFill});
    for (auto role : {QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, locked);
    return p;
}

QString css(const QColor &color)
{
    return color.alpha() == 255 ? color.name(QColor::HexRgb)
                                : QStringLiteral("rgba(%1, %2, %3, %4)")
                                      .arg(color.red())
                                      .arg(color.green())
                                      .arg(color.blue())
                                      .arg(color.alpha());
}

QString styleSheetFor(const ColorScheme &s)
{
    QString sheet = QStringLiteral(
        "QToolTip { color: @inverseOnSurface; background-color: @inverseSurface; border: none; padding: 4px; "
        "}\n"
        "QPushButton { background-color: @primary; color: @onPrimary; border: none; border-radius: 18px;"
        " padding: 8px 20px; }\n"
        "QPushButton:hover { background-color: @primaryHover; }\n"
        "QPushButton:pressed { background-color: @primaryPressed; }\n"
        "QPushButton:disabled { background-color: @disabledFill; color: @disabledText; }\n"
        "QPushButton:flat { background-color: transparent; color: @primary; }\n"
        "QLineEdit, QTextEdit, QPlainTextEdit { background-color: @fieldFill; color: @onSurface;"
        " border: 1px solid @outline; border-radius: 4px; padding: 4px 8px;"
        " selection-background-color: @primary; selection-color: @onPrimary; }\n"
        "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus { border: 2px solid @primary; }\n"
        // A locked dropdown still shows its value: the muted text of the
        // theme, not the faint disabled one.
        "QComboBox:disabled { color: @onSurfaceVariant; }\n");
    const std::pair<const char *, QColor> tokens[] = {
        // Longer names first, so "@primaryHover" is not taken for "@primary" + "Hover".
        {"@inverseOnSurface", s.inverseOnSurface},
        {"@inverseSurface", s.inverseSurface},
        {"@primaryPressed", QColor(s.primary).darker(s.dark ? 90 : 120)},
        {"@primaryHover", QColor(s.primary).lighter(s.dark ? 108 : 115)},
        {"@disabledFill", withAlpha(s.onSurface, 0.12)},
        {"@disabledText", withAlpha(s.onSurface, 0.38)},
        {"@onPrimary", s.onPrimary},
        {"@fieldFill", s.surfaceContainerHighest},
        {"@onSurfaceVariant", s.onSurfaceVariant},
        {"@onSurface", s.onSurface},
        {"@outline", s.outline},
        {"@primary", s.primary},
    };
    for (const auto &[token, color] : tokens)
        sheet.replace(QLatin1String(token), css(color));
    return sheet + mystyle::styleSheetRules(s);
}

AppTheme computeTheme(const QColor &seed, bool dark)
{
    AppTheme app;
    app.iconColor = seed;
    app.scheme = ColorScheme::fromSeed(app.iconColor, dark);
    app.palette = paletteFor(app.scheme);
    app.styleSheet = styleSheetFor(app.scheme);
    return app;
}

// The same seed gives the same theme: charts and cards ask for it as they are
// built, each of a long list's, and working out the scheme and its style sheet
// again each time held the window. The few seeds of a session are kept.
AppTheme buildTheme(const QColor &seed, bool dark)
{
    struct Kept {
        QColor seed;
        bool dark;
        AppTheme theme;
    };
    static QMutex mutex;
    static QList<Kept> kept;
    {
        const QMutexLocker lock(&mutex);
        for (const Kept &k : kept)
            if (k.dark == dark && k.seed == seed)
                return k.theme;
    }
    AppTheme theme = computeTheme(seed, dark);
    const QMutexLocker lock(&mutex);
    if (kept.size() >= 8)
        kept.removeFirst();
    kept.append({seed, dark, theme});
    return theme;
}

// The platform's palette, taken before the first theme replaces the application's.
QPalette &platformPalette()
{
    static QPalette palette = QApplication::palette();
    return palette;
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &colour, const QList<QColor> &backgrounds, double minimum)
{
    if (backgrounds.isEmpty())
        return colour;
    auto worst = [&backgrounds](const QColor &c) {
        double lowest = 21.0;
        for (const QColor &background : backgrounds)
            lowest = std::min(lowest, contrastRatio(c, background));
        return lowest;
    };
    if (worst(colour) >= minimum)
        return colour;
    int lightness = 0;
    for (const QColor &background : backgrounds)
        lightness += background.lightness();
    const bool lightBackground = lightness / backgrounds.size() >= 128;
    // Same hue and saturation, lightness moved step by step away from the backgrounds.
    float h = 0, sat = 0, l = 0, alpha = 0;
    colour.toHsl().getHslF(&h, &sat, &l, &alpha);
    for (int step = 0; step < 100; ++step) {
        l = lightBackground ? std::max(0.0f, l - 0.01f) : std::min(1.0f, l + 0.01f);
        const QColor shade = QColor::fromHslF(std::max(0.0f, h), sat, l);
        if (worst(shade) >= minimum)
            return shade;
    }
    return lightBackground ? QColor(Qt::black) : QColor(Qt::white);
}

AppTheme seededTheme(const QColor &seed, bool dark)
{
    return buildTheme(seed, dark);
}

AppTheme lightTheme(const MyTheme &theme)
{
    return buildTheme(theme.currentColor(), false);
}

AppTheme darkTheme(const MyTheme &theme)
{
    return buildTheme(theme.currentColor(), true);
}

AppTheme lightTheme()
{
    return lightTheme(core::Locator::get<MyTheme>());
}

AppTheme darkTheme()
{
    return darkTheme(core::Locator::get<MyTheme>());
}

ThemeMode themeMode(const MyTheme &theme)
{
    if (theme.useSystemTheme())
        return ThemeMode::System;
    return theme.isDark() ? ThemeMode::Dark : ThemeMode::Light;
}

QList<QLocale> supportedLocales()
{
    QList<QLocale> locales;
    for (const auto &language : app_global::gLanguageModelList())
        locales << QLocale(QLocale::codeToLanguage(language.code));
    return locales;
}

bool systemPrefersDark()
{
    const QPalette &palette = platformPalette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

AppTheme activeTheme(const MyTheme &theme)
{
    const ThemeMode mode = themeMode(theme);
    const bool dark = mode == ThemeMode::Dark || (mode == ThemeMode::System && systemPrefersDark());
    return dark ? darkTheme(theme) : lightTheme(theme);
}

AppTheme activeTheme()
{
    return activeTheme(core::Locator::get<MyTheme>());
}

void applyTheme(const MyTheme &theme)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    platformPalette();
    // Fusion draws from the palette alone, so both themes look the same on every platform.
    AppStyle::install();
    // Noto covers Latin and Arabic script; the system fonts stay as a last fallback.
    QFont font = QApplication::font();
    font.setFamilies(
        {QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
    QApplication::setFont(font);

    const AppTheme chosen = activeTheme(theme);
    // Palette and style sheet together: every widget of every window is repolished once.
    QApplication::setPalette(chosen.palette);
    app->setStyleSheet(chosen.styleSheet);
}

void followTheme(MyTheme &theme)
{
    applyTheme(theme);
    QObject::connect(&theme, &MyTheme::changed, &theme, [&theme] { applyTheme(theme); });
}

} // namespace apptheme

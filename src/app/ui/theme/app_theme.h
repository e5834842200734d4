#pragma once

// The light and dark themes of the application, seeded from the accent colour of
// MyTheme, and their application to the whole window at once.

#include "app/ui/theme/color_scheme.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QPalette>
#include <QString>

class MyTheme;

namespace apptheme {

enum class ThemeMode { System, Light, Dark };

struct AppTheme {
    ColorScheme scheme;
    QColor iconColor; // the accent colour itself
    QPalette palette;
    QString styleSheet;

    bool isDark() const { return scheme.dark; }
};

// Themes of the given brightness seeded from theme.currentColor().
AppTheme lightTheme(const MyTheme &theme);
AppTheme darkTheme(const MyTheme &theme);
// A theme of the given brightness seeded from a fixed colour (screens that
// keep one look whatever the user's theme).
AppTheme seededTheme(const QColor &seed, bool dark);
// The same for the MyTheme registered in the singleton locator.
AppTheme lightTheme();
AppTheme darkTheme();

// System when the system-theme flag is set, otherwise Dark or Light by the dark flag.
ThemeMode themeMode(const MyTheme &theme);

// The locales of the language table, in table order, each with its language alone.
QList<QLocale> supportedLocales();

// Whether the platform's own palette is dark (what ThemeMode::System follows).
bool systemPrefersDark();

// The theme that the mode selects now: what applyTheme() applies, for widgets that paint
// with theme colours of their own (gradients, outline texts, icons).
AppTheme activeTheme(const MyTheme &theme);
AppTheme activeTheme();

// The WCAG contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);
// The colour itself when text in it reads with at least the given contrast on
// every one of the backgrounds; otherwise the nearest darker shade of it (on
// light backgrounds) or lighter shade (on dark ones) that does. Text drawn in
// the bright accent goes through this, so a teal or amber accent stays
// readable on the light theme's near-white cards.
QColor readableOn(const QColor &colour, const QList<QColor> &backgrounds, double minimum = 4.5);

// Applies the theme that the mode selects (palette, style sheet, fonts) to the whole application.
void applyTheme(const MyTheme &theme);
// Applies the theme now and again after every change that theme announces. Call once per theme.
void followTheme(MyTheme &theme);

} // namespace apptheme

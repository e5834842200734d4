#pragma once

#include <QColor>

#include <utility>

// A Material 3 colour scheme seeded from one colour: tonal palettes of the seed's hue
// (primary, secondary, tertiary at hue + 60, neutral and neutral variant), each role
// taken at the tone that its brightness calls for. Tones are CIELAB lightness.
struct ColorScheme {
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor outline, outlineVariant;
    QColor inverseSurface, inverseOnSurface, inversePrimary;
    QColor shadow;

    static ColorScheme fromSeed(const QColor &seed, bool dark);
};

namespace tonal {

// The colour of the given hue (degrees) and chroma at the tone (0 black .. 100 white),
// with the chroma reduced as far as needed to stay inside sRGB.
QColor colorAt(double hue, double chroma, double tone);
// The tone (CIELAB L*) of a colour.
double toneOf(const QColor &color);
// The hue (degrees) and chroma of a colour in CIELAB.
std::pair<double, double> hueAndChroma(const QColor &color);

} // namespace tonal

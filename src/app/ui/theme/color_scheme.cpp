/*
 * Turns one seed colour into a full set of interface colours. fromSeed takes hue and chroma from
 * the seed, builds five palettes on them and fills most roles by asking a palette for a tone. Such
 * a request runs colorAt, which goes from hue, chroma and tone through Lab and XYZ to linear sRGB
 * and then to 8 bits. toLab takes the same road the other way, so the matrices and curves of both
 * directions must stay matched.
 */
#include "app/ui/theme/color_scheme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tonal {

namespace {

// D65 white point.
constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;

// Undoes the sRGB transfer curve, since the XYZ matrix works on linear light: 0.5 becomes about
// 0.214.
double linearize(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double delinearize(double linear)
{
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

// A cube root above e and a straight line below it. Both give 24/116 at e, because k * e is 8, so
// there is no jump near black.
double labF(double t)
{
    constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

double labFInverse(double f)
{
    constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    const double cubed = f * f * f;
    // Testing the cube against e picks the same branch as labF did, since labF(e) cubed is e
    // again.
    return cubed > e ? cubed : (116.0 * f - 16.0) / k;
}

struct Lab {
    double l, a, b;
};

Lab toLab(const QColor &color)
{
    const double r = linearize(color.redF()), g = linearize(color.greenF()), b = linearize(color.blueF());
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = labF(x / kXn), fy = labF(y / kYn), fz = labF(z / kZn);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// Linear sRGB of a Lab colour; false when it falls outside the gamut.
bool toLinearRgb(const Lab &lab, double rgb[3])
{
    const double fy = (lab.l + 16.0) / 116.0;
    const double fx = fy + lab.a / 500.0, fz = fy - lab.b / 200.0;
    const double x = labFInverse(fx) * kXn, y = labFInverse(fy) * kYn, z = labFInverse(fz) * kZn;
    rgb[0] = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    rgb[1] = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    rgb[2] = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    // The rounded matrix digits put pure white a hair above 1 (red comes out near 1.00000006), so
    // without this slack white would count as outside the gamut.
    constexpr double slack = 1e-6;
    return std::all_of(rgb, rgb + 3, [](double c) { return c >= -slack && c <= 1.0 + slack; });
}

Lab fromLch(double l, double chroma, double hue)
{
    const double radians = hue * std::numbers::pi / 180.0;
    return {l, chroma * std::cos(radians), chroma * std::sin(radians)};
}

// Rounded to 8 bits a channel: the colours end up in style sheets and on screen as such.
QColor fromLinear(const double rgb[3])
{
    auto channel = [](double linear) {
        return static_cast<int>(
            std::lround(std::clamp(delinearize(std::clamp(linear, 0.0, 1.0)), 0.0, 1.0) * 255.0));
    };
    return QColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

} // namespace

QColor colorAt(double hue, double chroma, double tone)
{
    tone = std::clamp(tone, 0.0, 100.0);
    double rgb[3];
    if (toLinearRgb(fromLch(tone, chroma, hue), rgb))
        return fromLinear(rgb);
    // Keep hue and tone, give up chroma: bisect for the most colourful colour in gamut.
    double low = 0.0, high = chroma;
    // low is a chroma that fits, starting from grey, and high one that does not. 24 halvings
    // shrink a gap of 48 to about 0.000003.
    for (int step = 0; step < 24; ++step) {
        const double mid = (low + high) / 2.0;
        if (toLinearRgb(fromLch(tone, mid, hue), rgb))
            low = mid;
        else
            high = mid;
    }
    // rgb still holds the last probe, which may have been outside the gamut, so it is worked out
    // again at low.
    toLinearRgb(fromLch(tone, low, hue), rgb);
    return fromLinear(rgb);
}

double toneOf(const QColor &color)
{
    return toLab(color.toRgb()).l;
}

std::pair<double, double> hueAndChroma(const QColor &color)
{
    const Lab lab = toLab(color.toRgb());
    // atan2 gives -180 to 180; adding 360 and taking the remainder brings that to 0 up to 360, so
    // -90 becomes 270.
    const double hue = std::fmod(std::atan2(lab.b, lab.a) * 180.0 / std::numbers::pi + 360.0, 360.0);
    return {hue, std::hypot(lab.a, lab.b)};
}

} // namespace tonal

namespace {

struct Palette {
    double hue;
    double chroma;
    QColor tone(double t) const { return tonal::colorAt(hue, chroma, t); }
};

} // namespace

// The seed's own lightness is not used, so the seed itself need not appear among the roles.
ColorScheme ColorScheme::fromSeed(const QColor &seed, bool dark)
{
    const auto [hue, chroma] = tonal::hueAndChroma(seed);

    // The floor keeps the accent vivid for a muted seed: chroma 20 is raised to 48, while 70 stays
    // 70.
    const Palette primary{hue, std::max(chroma, 48.0)};
    const Palette secondary{hue, 16.0};
    // The remainder keeps the turned hue inside the circle: 330 becomes 30.
    const Palette tertiary{std::fmod(hue + 60.0, 360.0), 24.0};
    const Palette neutral{hue, 4.0};
    const Palette neutralVariant{hue, 8.0};

    ColorScheme s;
    s.dark = dark;
    s.shadow = Qt::black;
    if (!dark) {
        // Contrast rests on the gap between paired tones, here 40 against 100, so moving one tone
        // means checking its partner.
        s.primary = primary.tone(40), s.onPrimary = primary.tone(100);
        s.primaryContainer = primary.tone(90), s.onPrimaryContainer = primary.tone(10);
        s.secondary = secondary.tone(40), s.onSecondary = secondary.tone(100);
        s.secondaryContainer = secondary.tone(90), s.onSecondaryContainer = secondary.tone(10);
        s.tertiary = tertiary.tone(40), s.onTertiary = tertiary.tone(100);
        s.tertiaryContainer = tertiary.tone(90), s.onTertiaryContainer = tertiary.tone(10);
        // The error colours are fixed and do not follow the seed.
        s.error = QColor::fromRgb(0xB3, 0x26, 0x1E), s.onError = Qt::white;
        s.surface = neutral.tone(98), s.onSurface = neutral.tone(10);
        s.surfaceVariant = neutralVariant.tone(90), s.onSurfaceVariant = neutralVariant.tone(30);
        s.surfaceContainerLowest = neutral.tone(100), s.surfaceContainerLow = neutral.tone(96);
        s.surfaceContainer = neutral.tone(94), s.surfaceContainerHigh = neutral.tone(92);
        s.surfaceContainerHighest = neutral.tone(90);
        s.outline = neutralVariant.tone(50), s.outlineVariant = neutralVariant.tone(80);
        s.inverseSurface = neutral.tone(20), s.inverseOnSurface = neutral.tone(95);
        s.inversePrimary = primary.tone(80);
    } else {
        s.primary = primary.tone(80), s.onPrimary = primary.tone(20);
        s.primaryContainer = primary.tone(30), s.onPrimaryContainer = primary.tone(90);
        s.secondary = secondary.tone(80), s.onSecondary = secondary.tone(20);
        s.secondaryContainer = secondary.tone(30), s.onSecondaryContainer = secondary.tone(90);
        s.tertiary = tertiary.tone(80), s.onTertiary = tertiary.tone(20);
        s.tertiaryContainer = tertiary.tone(30), s.onTertiaryContainer = tertiary.tone(90);
        s.error = QColor::fromRgb(0xF2, 0xB8, 0xB5), s.onError = QColor::fromRgb(0x60, 0x14, 0x10);
        s.surface = neutral.tone(6), s.onSurface = neutral.tone(90);
        s.surfaceVariant = neutralVariant.tone(30), s.onSurfaceVariant = neutralVariant.tone(80);
        // In the dark scheme the containers grow lighter from lowest to highest, 4 up to 22; in
        // the light one they grow darker, 100 down to 90.
        s.surfaceContainerLowest = neutral.tone(4), s.surfaceContainerLow = neutral.tone(10);
        s.surfaceContainer = neutral.tone(12), s.surfaceContainerHigh = neutral.tone(17);
        s.surfaceContainerHighest = neutral.tone(22);
        s.outline = neutralVariant.tone(60), s.outlineVariant = neutralVariant.tone(30);
        s.inverseSurface = neutral.tone(90), s.inverseOnSurface = neutral.tone(20);
        s.inversePrimary = primary.tone(40);
    }
    return s;
}

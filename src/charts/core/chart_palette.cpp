/*
 * Picks chart colours: a palette entry by index, an outline for a fill that barely differs from
 * its background, and a text colour that reads on a fill. The last two compare luminances as a
 * contrast ratio, from 1 for equal colours to 21 for black on white.
 */
#include "charts/core/chart_palette.h"

#include <algorithm>
#include <cmath>

namespace charts {

const QList<QColor> &defaultPalette()
{
    static const QList<QColor> palette{QColor::fromRgba(0xFF4B87B9), QColor::fromRgba(0xFFC06C84),
                                       QColor::fromRgba(0xFFF67280), QColor::fromRgba(0xFFF8B195),
                                       QColor::fromRgba(0xFF74B49B), QColor::fromRgba(0xFF00A8B5),
                                       QColor::fromRgba(0xFF494CA2), QColor::fromRgba(0xFFFFCD60),
                                       QColor::fromRgba(0xFFFFF0DB), QColor::fromRgba(0xFFEEEEEE)};
    return palette;
}

QColor paletteColor(const QList<QColor> &palette, int index)
{
    const QList<QColor> &p = palette.isEmpty() ? defaultPalette() : palette;
    // The remainder of a negative number is negative in C++, hence the second step: with 10
    // colours, index -1 gives 9 and index 12 gives 2.
    return p.at(((index % p.size()) + p.size()) % p.size());
}

namespace {

double channel(double c)
{
    // Turns an sRGB channel into linear light, as the weights in luminance need: 0.5 becomes about
    // 0.21.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Below this contrast ratio a filled shape melts into its background.
constexpr double kFaintContrast = 1.3;

} // namespace

QColor faintFillOutline(const QColor &fill, const QColor &background)
{
    // An invalid colour means no outline. Luminance ignores alpha, so colours less than half
    // opaque are not judged.
    if (!fill.isValid() || !background.isValid() || fill.alphaF() < 0.5 || background.alphaF() < 0.5)
        return {};
    const double a = luminance(fill), b = luminance(background);
    // For 0xEEEEEE on white this is 1.05 / 0.905, about 1.16, so that fill gets a darker outline.
    const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    if (ratio >= kFaintContrast)
        return {};
    QColor opaque = fill;
    opaque.setAlpha(255);
    return b > 0.5 ? opaque.darker(150) : opaque.lighter(250);
}

namespace {

// What the eye sees of fill laid over background.
QColor composed(const QColor &fill, const QColor &background)
{
    const QColor under = background.isValid() ? background : QColor(Qt::white);
    // An invalid fill counts as fully transparent and leaves the background alone.
    const double alpha = fill.isValid() ? fill.alphaF() : 0;
    const auto mix = [&](double f, double b) { return float(f * alpha + b * (1 - alpha)); };
    return QColor::fromRgbF(mix(fill.redF(), under.redF()), mix(fill.greenF(), under.greenF()),
                            mix(fill.blueF(), under.blueF()));
}

// Text of at least this contrast ratio reads well (the usual figure for body text).
constexpr double kReadableContrast = 4.5;

} // namespace

QColor inkOn(const QColor &fill, const QColor &background)
{
    // Against black the contrast ratio is (L + 0.05) / 0.05, against white 1.05 / (L + 0.05).
    const double l = luminance(composed(fill, background));
    // The two ratios meet at a luminance near 0.18, where both are about 4.58, so the better one
    // still reaches kReadableContrast.
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor readableOn(const QColor &preferred, const QColor &fill, const QColor &background)
{
    const QColor box = composed(fill, background);
    // Translucent text is judged as it will look over the box, but returned with its own alpha.
    const double a = luminance(composed(preferred, box)), b = luminance(box);
    const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    return ratio >= kReadableContrast ? preferred : inkOn(fill, background);
}

} // namespace charts

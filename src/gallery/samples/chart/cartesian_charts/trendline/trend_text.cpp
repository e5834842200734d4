/*
 * Writes fitted numbers as text, with the equation built from two calls of rounded.
 */
#include "gallery/samples/chart/cartesian_charts/trendline/trendline_samples.h"

#include <QLocale>

#include <cmath>

namespace trend_text {

QString rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    // A tiny negative such as -0.0004 rounds to -0.0 at 3 decimals; the comparison swaps in plain
    // 0.0, so no minus sign is printed.
    QString text = QString::number(r == 0 ? 0.0 : r, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString slopeEquation(double slope, double intercept)
{
    return QStringLiteral("y = ") + rounded(slope, 3) + QStringLiteral("x + ") + rounded(intercept, 3);
}

} // namespace trend_text

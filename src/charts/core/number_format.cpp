/*
 * Turns doubles into locale text. Some forms take an exact count of decimals from the caller,
 * while the plain and compact ones search for the fewest that still show the value. The currency
 * forms build on the grouped and compact ones and put sign and symbol in front. The stored locale
 * has digit grouping switched off, so grouped output works on a copy of it.
 */
#include "charts/core/number_format.h"

#include <algorithm>
#include <cmath>

namespace charts {

NumberFormatter::NumberFormatter(QLocale locale) : _locale(std::move(locale))
{
    _locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

NumberFormatter NumberFormatter::fromName(const QString &localeName)
{
    return NumberFormatter(QLocale(localeName));
}

// Rounds first, then looks for the fewest decimals that still write the rounded value: 2.5 with a
// maximum of 3 fails at 0 decimals and passes at 1, since 25 is whole. NaN and infinity give an
// empty string.
QString NumberFormatter::format(double value, int maxDecimals) const
{
    if (!std::isfinite(value))
        return {};
    const double scale = std::pow(10.0, maxDecimals);
    const double rounded = std::round(value * scale) / scale;
    int decimals = 0;
    while (decimals < maxDecimals) {
        const double p = std::pow(10.0, decimals);
        // The tolerance grows with the number, because binary fractions rarely multiply out to an
        // exact whole.
        if (std::abs(std::round(rounded * p) - rounded * p) < 1e-9 * std::max(1.0, std::abs(rounded * p)))
            break;
        ++decimals;
    }
    return formatFixed(rounded == 0 ? 0.0 : rounded, decimals);
}

QString NumberFormatter::formatFixed(double value, int decimals) const
{
    if (value == 0)
        value = 0; // no "-0"
    return _locale.toString(value, 'f', decimals);
}

QString NumberFormatter::formatGrouped(double value, int decimals) const
{
    QLocale grouped = _locale;
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    if (value == 0)
        value = 0;
    return grouped.toString(value, 'f', decimals);
}

QString NumberFormatter::formatCompact(double value, double step) const
{
    if (!std::isfinite(value))
        return {};
    const bool stepped = std::isfinite(step) && step > 0;
    // Stepped: enough to tell neighbours apart and to show the value itself, since
    // labels need not start on a multiple of the step (650K by 100K reaches 1.05M).
    const auto decimals = [&](double scale) {
        // For 1250000 with a step of 50000 the scale is 1e6; 0.05 and 1.25 both need 2 decimals,
        // which gives "1.25M".
        return stepped ? std::max({1, decimalsFor(step / scale), decimalsFor(value / scale)}) : 1;
    };
    static constexpr struct {
        double scale;
        char suffix;
    } units[] = {{1e12, 'T'}, {1e9, 'B'}, {1e6, 'M'}, {1e3, 'K'}};
    // The units run from largest to smallest, so the first match is the largest that fits.
    for (const auto &unit : units) {
        if (std::abs(value) >= unit.scale)
            return format(value / unit.scale, decimals(unit.scale)) + QLatin1Char(unit.suffix);
    }
    return format(value, decimals(1));
}

QString NumberFormatter::formatCurrency(double value, int decimals, const QString &symbol) const
{
    const QString sign = symbol.isEmpty() ? _locale.currencySymbol() : symbol;
    // The digits come from the absolute value so that the minus can stand before the symbol, as in
    // "-$5.00".
    const QString digits = formatGrouped(std::abs(value), decimals);
    return (value < 0 ? QString(_locale.negativeSign()) : QString()) + sign + digits;
}

QString NumberFormatter::formatCompactCurrency(double value, const QString &symbol, double step) const
{
    const QString sign = symbol.isEmpty() ? _locale.currencySymbol() : symbol;
    return (value < 0 ? QString(_locale.negativeSign()) : QString()) + sign +
           formatCompact(std::abs(value), step);
}

QString applyValueFormat(const QString &format, const QString &text)
{
    if (format.isEmpty())
        return text;
    QString out = format;
    out.replace(QStringLiteral("{value}"), text);
    return out;
}

// Tries 0 to 5 places until the scaled step is whole; 1/3 never gets there and yields 6.
int decimalsFor(double step)
{
    step = std::abs(step);
    for (int d = 0; d < 6; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-7 * std::max(1.0, scaled))
            return d;
    }
    return 6;
}

} // namespace charts

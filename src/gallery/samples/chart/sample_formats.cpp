#include "gallery/samples/chart/sample_formats.h"

#include <cmath>

namespace sample_formats {

QString decimalPattern(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    int decimals = 0;
    double scaled = value;
    while (decimals < 3 && std::abs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, std::abs(scaled))) {
        scaled *= 10;
        ++decimals;
    }
    return locale.toString(value, 'f', decimals);
}

} // namespace sample_formats

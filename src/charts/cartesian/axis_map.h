#pragma once

#include <cmath>

namespace charts {

// Maps axis values to pixels along one axis: linear, or by logarithm.
struct AxisMap {
    double pixelStart = 0; // where the minimum lies (after inversion)
    double pixelEnd = 1;   // where the maximum lies
    double minimum = 0;
    double maximum = 1;
    bool logarithmic = false;
    double logBase = 10;

    double fraction(double value) const
    {
        if (logarithmic) {
            const double lmin = std::log(minimum), lmax = std::log(maximum);
            return value > 0 ? (std::log(value) - lmin) / (lmax - lmin) : -1e9;
        }
        return maximum == minimum ? 0 : (value - minimum) / (maximum - minimum);
    }
    double toPixel(double value) const { return pixelStart + fraction(value) * (pixelEnd - pixelStart); }
    double toValue(double pixel) const
    {
        const double f = pixelEnd == pixelStart ? 0 : (pixel - pixelStart) / (pixelEnd - pixelStart);
        if (logarithmic)
            return std::exp(std::log(minimum) + f * (std::log(maximum) - std::log(minimum)));
        return minimum + f * (maximum - minimum);
    }
};

} // namespace charts

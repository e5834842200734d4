#pragma once

#include <span>
#include <vector>

namespace charts {

// Price columns of a financial series, one entry per bar; volume may be empty.
struct PriceColumns {
    std::vector<double> x;
    std::vector<double> open;
    std::vector<double> high;
    std::vector<double> low;
    std::vector<double> close;
    std::vector<double> volume;

    int size() const { return int(close.size()); }
};

// Standard indicator values, one per input entry; NaN where the indicator has no value
// yet (too few bars before it, or a period below 1). Inputs with NaN give NaN where
// they reach.

// Mean of the last period values.
std::vector<double> simpleMovingAverage(std::span<const double> values, int period);
// Seeded with the simple average of the first period values, then each value weighs 2/(period+1).
std::vector<double> exponentialMovingAverage(std::span<const double> values, int period);
// The simple average of the simple average, both over period.
std::vector<double> triangularMovingAverage(std::span<const double> values, int period);

struct BandValues {
    std::vector<double> upper;
    std::vector<double> middle;
    std::vector<double> lower;
};
// Middle: simple average; bands: deviations times the population standard deviation.
BandValues bollingerBands(std::span<const double> values, int period, int deviations);

// Running sum of ((close - low) - (high - close)) / (high - low) * volume.
std::vector<double> accumulationDistribution(const PriceColumns &prices);
// True range averaged with Wilder's smoothing; the first average is the mean of the first period ranges.
std::vector<double> averageTrueRange(const PriceColumns &prices, int period);
// close / close period bars before * 100.
std::vector<double> momentum(std::span<const double> values, int period);
// 100 - 100 / (1 + average gain / average loss), averages with Wilder's smoothing.
std::vector<double> relativeStrengthIndex(std::span<const double> values, int period);

struct StochasticValues {
    std::vector<double> k; // %K: the raw value over period, smoothed over kPeriod
    std::vector<double> d; // %D: %K smoothed over dPeriod
};
StochasticValues stochastic(const PriceColumns &prices, int period, int kPeriod, int dPeriod);

struct MacdValues {
    std::vector<double> macd;      // short EMA - long EMA
    std::vector<double> signal;    // EMA of the MACD line over period
    std::vector<double> histogram; // macd - signal
};
MacdValues movingAverageConvergenceDivergence(std::span<const double> values, int shortPeriod, int longPeriod,
                                              int period);

} // namespace charts

/*
 * Turns price columns into indicator columns of the same length, with NaN marking the bars that
 * have no value yet, so results stay aligned with the bars by index. Two averaging cores carry
 * most of it: a plain window mean, and a recursive average seeded with such a mean, which serves
 * the exponential and Wilder forms. The composed indicators feed one result into the next, so the
 * leading NaN grow with every stage and must be skipped before a recursive average is seeded. The
 * functions keep no state between calls.
 */
#include "charts/cartesian/indicator_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace charts {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Index of the first value from which the rest has no NaN, or size.
size_t firstDefined(std::span<const double> values)
{
    size_t i = 0;
    while (i < values.size() && std::isnan(values[i]))
        ++i;
    return i;
}

// Seeded with the mean of the period values from start (the first result, at
// start + period - 1), then each value weighs weight: average = value * weight +
// previous * (1 - weight). Wilder's smoothing weighs 1 / period.
std::vector<double> seededAverage(std::span<const double> values, size_t start, int period, double weight)
{
    std::vector<double> out(values.size(), kNaN);
    // The period is tested first because a negative one would wrap to a huge size_t in the sum.
    if (period < 1 || start + size_t(period) > values.size())
        return out;
    double sum = 0;
    for (size_t i = start; i < start + size_t(period); ++i)
        sum += values[i];
    double average = sum / period;
    out[start + period - 1] = average;
    // With values 1, 2, 3, 4, period 3 and weight 0.5, the seed is 2 at index 2 and the next
    // result 4 * 0.5 + 2 * 0.5 = 3. Each result builds on the one before, so a NaN met here stays
    // in all that follow.
    for (size_t i = start + period; i < values.size(); ++i) {
        average = values[i] * weight + average * (1 - weight);
        out[i] = average;
    }
    return out;
}

std::vector<double> wilderAverage(std::span<const double> values, size_t start, int period)
{
    // The guard only avoids a division by zero; seededAverage gives all NaN for such a period.
    return seededAverage(values, start, period, period > 0 ? 1.0 / period : 0.0);
}

} // namespace

std::vector<double> simpleMovingAverage(std::span<const double> values, int period)
{
    std::vector<double> out(values.size(), kNaN);
    if (period < 1)
        return out;
    // Each window is summed afresh, which costs period additions per bar but lets a NaN spoil only
    // the windows that contain it. Starting at period - 1 keeps the unsigned i + 1 - period from
    // wrapping.
    for (size_t i = size_t(period) - 1; i < values.size(); ++i) {
        double sum = 0;
        for (size_t j = i + 1 - period; j <= i; ++j)
            sum += values[j];
        out[i] = sum / period;
    }
    return out;
}

std::vector<double> exponentialMovingAverage(std::span<const double> values, int period)
{
    // Leading NaN are skipped so that an input which is itself an indicator, such as the MACD
    // line, can seed the average.
    return seededAverage(values, firstDefined(values), period, 2.0 / (period + 1));
}

std::vector<double> triangularMovingAverage(std::span<const double> values, int period)
{
    const std::vector<double> first = simpleMovingAverage(values, period);
    const size_t start = firstDefined(first);
    std::vector<double> out(values.size(), kNaN);
    if (start >= first.size())
        return out;
    // The second average counts from the first defined value, so results begin at 2 * (period -
    // 1): index 4 for period 3.
    const auto second = simpleMovingAverage(std::span<const double>(first).subspan(start), period);
    std::copy(second.begin(), second.end(), out.begin() + start);
    return out;
}

BandValues bollingerBands(std::span<const double> values, int period, int deviations)
{
    BandValues bands;
    bands.middle = simpleMovingAverage(values, period);
    bands.upper.assign(values.size(), kNaN);
    bands.lower.assign(values.size(), kNaN);
    for (size_t i = 0; i < values.size(); ++i) {
        // A defined middle also proves that period is at least 1 and that a full window ends at i,
        // so the index below cannot wrap.
        if (std::isnan(bands.middle[i]))
            continue;
        double squares = 0;
        for (size_t j = i + 1 - period; j <= i; ++j)
            squares += (values[j] - bands.middle[i]) * (values[j] - bands.middle[i]);
        // For 2, 4, 6 with period 3 the mean is 4 and the squares sum to 8, a deviation of about
        // 1.63; two deviations put the bands near 7.27 and 0.73.
        const double deviation = std::sqrt(squares / period);
        bands.upper[i] = bands.middle[i] + deviations * deviation;
        bands.lower[i] = bands.middle[i] - deviations * deviation;
    }
    return bands;
}

std::vector<double> accumulationDistribution(const PriceColumns &p)
{
    std::vector<double> out(p.close.size(), kNaN);
    double sum = 0;
    for (size_t i = 0; i < p.close.size(); ++i) {
        const double range = p.high[i] - p.low[i];
        // Bars beyond the end of the volume column count as zero volume and leave the sum where it
        // was.
        const double volume = i < p.volume.size() ? p.volume[i] : 0.0;
        // A bar without range moves nothing.
        const double flow =
            range > 0 ? ((p.close[i] - p.low[i]) - (p.high[i] - p.close[i])) / range * volume : 0.0;
        // With high 10, low 6, close 9 and volume 100 the flow is (3 - 1) / 4 * 100 = 50; a close
        // at the low would give -100.
        sum += flow;
        out[i] = sum;
    }
    return out;
}

std::vector<double> averageTrueRange(const PriceColumns &p, int period)
{
    std::vector<double> ranges(p.close.size(), kNaN);
    for (size_t i = 0; i < p.close.size(); ++i) {
        double range = p.high[i] - p.low[i];
        // Measuring from the previous close counts gaps: after a close of 10, a bar from 13 to 15
        // has a range of 5, not 2. The first bar has no previous close and keeps high - low.
        if (i > 0) {
            range =
                std::max({range, std::abs(p.high[i] - p.close[i - 1]), std::abs(p.low[i] - p.close[i - 1])});
        }
        ranges[i] = range;
    }
    return wilderAverage(ranges, 0, period);
}

std::vector<double> momentum(std::span<const double> values, int period)
{
    std::vector<double> out(values.size(), kNaN);
    if (period < 1)
        return out;
    for (size_t i = size_t(period); i < values.size(); ++i) {
        // A zero base leaves NaN instead of dividing by it.
        if (values[i - period] != 0)
            out[i] = values[i] / values[i - period] * 100;
    }
    return out;
}

std::vector<double> relativeStrengthIndex(std::span<const double> values, int period)
{
    std::vector<double> gains(values.size(), kNaN);
    std::vector<double> losses(values.size(), kNaN);
    // The first bar has no change, so entry 0 stays NaN and the averages start at 1; the first
    // result lies at index period.
    for (size_t i = 1; i < values.size(); ++i) {
        const double change = values[i] - values[i - 1];
        gains[i] = std::max(change, 0.0);
        losses[i] = std::max(-change, 0.0);
    }
    const auto gain = wilderAverage(gains, 1, period);
    const auto loss = wilderAverage(losses, 1, period);
    std::vector<double> out(values.size(), kNaN);
    for (size_t i = 0; i < values.size(); ++i) {
        if (std::isnan(gain[i]))
            continue;
        // Average gain 3 and loss 1 give 100 - 100 / 4 = 75. Without losses the ratio has no
        // divisor and the result is 100, also for values that never moved.
        out[i] = loss[i] == 0 ? 100.0 : 100.0 - 100.0 / (1 + gain[i] / loss[i]);
    }
    return out;
}

StochasticValues stochastic(const PriceColumns &p, int period, int kPeriod, int dPeriod)
{
    std::vector<double> raw(p.close.size(), kNaN);
    if (period >= 1) {
        for (size_t i = size_t(period) - 1; i < p.close.size(); ++i) {
            double lowest = p.low[i];
            double highest = p.high[i];
            for (size_t j = i + 1 - period; j <= i; ++j) {
                lowest = std::min(lowest, p.low[j]);
                highest = std::max(highest, p.high[j]);
            }
            // A window with no spread between its extremes gives the midpoint, 50, instead of 0 /
            // 0.
            raw[i] = highest > lowest ? (p.close[i] - lowest) / (highest - lowest) * 100 : 50.0;
        }
    }
    const auto smooth = [](const std::vector<double> &values, int n) {
        const size_t start = firstDefined(values);
        std::vector<double> out(values.size(), kNaN);
        if (start < values.size()) {
            const auto part = simpleMovingAverage(std::span<const double>(values).subspan(start), n);
            std::copy(part.begin(), part.end(), out.begin() + start);
        }
        return out;
    };
    StochasticValues s;
    // Each smoothing delays the start: periods 14, 3 and 3 begin the raw value at index 13, %K at
    // 15 and %D at 17.
    s.k = smooth(raw, kPeriod);
    s.d = smooth(s.k, dPeriod);
    return s;
}

MacdValues movingAverageConvergenceDivergence(std::span<const double> values, int shortPeriod, int longPeriod,
                                              int period)
{
    MacdValues m;
    const auto shortAverage = exponentialMovingAverage(values, shortPeriod);
    const auto longAverage = exponentialMovingAverage(values, longPeriod);
    m.macd.assign(values.size(), kNaN);
    for (size_t i = 0; i < values.size(); ++i)
        m.macd[i] = shortAverage[i] - longAverage[i]; // NaN until both averages have begun
    // The signal is seeded from the first defined MACD values: with 12, 26 and 9 the MACD line
    // begins at index 25, the signal and histogram at 33.
    m.signal = exponentialMovingAverage(m.macd, period);
    m.histogram.assign(values.size(), kNaN);
    for (size_t i = 0; i < values.size(); ++i)
        m.histogram[i] = m.macd[i] - m.signal[i];
    return m;
}

} // namespace charts

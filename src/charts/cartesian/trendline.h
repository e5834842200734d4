#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace charts {

enum class TrendlineType { Linear, Exponential, Power, Logarithmic, Polynomial, MovingAverage };

// What a fit found. Linear: y = intercept + slope[0] x; exponential: y = intercept e^(slope[0] x);
// power: y = intercept x^slope[0]; logarithmic: y = intercept + slope[0] ln x; polynomial:
// y = intercept + slope[0] x + slope[1] x^2 + ... Exponential and power are fitted on
// ln y (and ln x) and rSquared is that straight-line fit's.
struct TrendlineFit {
    double intercept = 0;
    std::vector<double> slope;
    double rSquared = 0;
};

// A line fitted to the points of its series and drawn over it. Forecasts extend the
// line past the last x (forward) and before the first (backward), in x axis units.
struct Trendline {
    TrendlineType type = TrendlineType::Linear;
    QString name; // empty: the series' name and " trend"
    QColor color; // invalid: the series' colour
    double width = 2;
    QList<qreal> dashArray;
    double opacity = 1;
    int polynomialOrder = 2; // 2 to 6
    int period = 2;          // moving average
    double forwardForecast = 0;
    double backwardForecast = 0;
    bool isVisible = true;
    bool isVisibleInLegend = true;
    bool markerVisible = false;
    int animationDuration = 1500;
    // Told the fit each time the chart fits the line (not for moving averages).
    std::function<void(const TrendlineFit &)> onRenderDetailUpdate;
};

// Fits the points (NaN skipped; exponential needs y > 0, power x > 0 and y > 0,
// logarithmic x > 0, points that do not qualify are skipped). Nothing when fewer than
// two points (polynomial: order + 1) remain or the type is a moving average.
std::optional<TrendlineFit> fitTrendline(TrendlineType type, std::span<const double> x,
                                         std::span<const double> y, int polynomialOrder = 2);
// The fitted line's value at x.
double trendlineValue(TrendlineType type, const TrendlineFit &fit, double x);

} // namespace charts

/*
 * Fits a trend curve to data points and evaluates it at any x. fitTrendline() filters the points,
 * takes logarithms where the type needs them, and solves either a straight line or a polynomial by
 * least squares. The resulting TrendlineFit means something only together with its type, so
 * trendlineValue() must be given the same type that was fitted. Moving averages have no formula
 * here: fitting gives nothing and evaluating gives NaN.
 */
#include "charts/cartesian/trendline.h"

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

struct Line {
    double intercept = 0;
    double slope = 0;
    double rSquared = 0;
};

// Share of the variation in y that the prediction explains: for y = 1, 2, 3 and predicted 1, 2, 4
// the residual is 1 and the total 2, giving 0.5. Both vectors must have the same length.
double rSquaredOf(const std::vector<double> &y, const std::vector<double> &predicted)
{
    double mean = 0;
    for (double v : y)
        mean += v;
    mean /= double(y.size());
    double residual = 0;
    double total = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        residual += (y[i] - predicted[i]) * (y[i] - predicted[i]);
        total += (y[i] - mean) * (y[i] - mean);
    }
    // Constant y has no variation to divide by and counts as a perfect fit.
    return total > 0 ? 1 - residual / total : 1.0;
}

// Closed form from running sums. For x = 1, 2, 3 and y = 3, 5, 7 the sums are 6, 15, 14 and 34,
// the denominator is 42 - 36 = 6, the slope (102 - 90) / 6 = 2 and the intercept (15 - 12) / 3 =
// 1.
std::optional<Line> leastSquares(const std::vector<double> &x, const std::vector<double> &y)
{
    const double n = double(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double denominator = n * sxx - sx * sx;
    // The denominator vanishes when all x are equal: a vertical line has no slope.
    if (x.size() < 2 || std::abs(denominator) < 1e-12)
        return std::nullopt;
    Line line;
    line.slope = (n * sxy - sx * sy) / denominator;
    line.intercept = (sy - line.slope * sx) / n;
    std::vector<double> predicted;
    for (double v : x)
        predicted.push_back(line.intercept + line.slope * v);
    line.rSquared = rSquaredOf(y, predicted);
    return line;
}

// Least squares of a polynomial through the normal equations, solved by Gaussian
// elimination with partial pivoting. Coefficients from the constant up.
std::optional<std::vector<double>> polynomialFit(const std::vector<double> &x, const std::vector<double> &y,
                                                 int order)
{
    // One row per coefficient, with an extra last column for the right-hand side.
    const int m = order + 1;
    std::vector<std::vector<double>> a(m, std::vector<double>(m + 1, 0.0));
    for (size_t i = 0; i < x.size(); ++i) {
        std::vector<double> powers(2 * m, 1.0);
        for (int k = 1; k < 2 * m; ++k)
            powers[k] = powers[k - 1] * x[i];
        for (int r = 0; r < m; ++r) {
            // Row r, column c sums x^(r + c) and the last column sums x^r * y; for order 2 the
            // highest power used is x^4.
            for (int c = 0; c < m; ++c)
                a[r][c] += powers[r + c];
            a[r][m] += powers[r] * y[i];
        }
    }
    for (int col = 0; col < m; ++col) {
        int pivot = col;
        for (int r = col + 1; r < m; ++r) {
            if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
                pivot = r;
        }
        // No usable pivot means the points don't determine the curve, as when a parabola gets only
        // two distinct x values.
        if (std::abs(a[pivot][col]) < 1e-12)
            return std::nullopt;
        std::swap(a[col], a[pivot]);
        // Clears the column above the pivot as well as below it, so each row ends with a single
        // unknown and needs no back substitution.
        for (int r = 0; r < m; ++r) {
            if (r == col)
                continue;
            const double factor = a[r][col] / a[col][col];
            for (int c = col; c <= m; ++c)
                a[r][c] -= factor * a[col][c];
        }
    }
    std::vector<double> coefficients(m);
    for (int r = 0; r < m; ++r)
        coefficients[r] = a[r][m] / a[r][r];
    return coefficients;
}

} // namespace

std::optional<TrendlineFit> fitTrendline(TrendlineType type, std::span<const double> xs,
                                         std::span<const double> ys, int polynomialOrder)
{
    if (type == TrendlineType::MovingAverage)
        return std::nullopt;
    std::vector<double> x, y;
    // Surplus values in the longer span are ignored.
    for (size_t i = 0; i < std::min(xs.size(), ys.size()); ++i) {
        if (std::isnan(xs[i]) || std::isnan(ys[i]))
            continue;
        const bool logX = type == TrendlineType::Power || type == TrendlineType::Logarithmic;
        const bool logY = type == TrendlineType::Power || type == TrendlineType::Exponential;
        if ((logX && xs[i] <= 0) || (logY && ys[i] <= 0))
            continue;
        // Logarithms turn the curve into a line: y = a e^(bx) becomes ln y = ln a + bx, which
        // leastSquares() can fit.
        x.push_back(logX ? std::log(xs[i]) : xs[i]);
        y.push_back(logY ? std::log(ys[i]) : ys[i]);
    }
    TrendlineFit fit;
    if (type == TrendlineType::Polynomial) {
        // The order is clamped before points are counted, so a request for 9 is fitted as 6 and
        // needs 7 points.
        const int order = std::clamp(polynomialOrder, 2, 6);
        if (int(x.size()) < order + 1)
            return std::nullopt;
        const auto coefficients = polynomialFit(x, y, order);
        if (!coefficients)
            return std::nullopt;
        fit.intercept = (*coefficients)[0];
        fit.slope.assign(coefficients->begin() + 1, coefficients->end());
        std::vector<double> predicted;
        // Evaluates the fit itself, so intercept and slope must be filled in first.
        for (double v : x)
            predicted.push_back(trendlineValue(type, fit, v));
        fit.rSquared = rSquaredOf(y, predicted);
        return fit;
    }
    const auto line = leastSquares(x, y);
    if (!line)
        return std::nullopt;
    const bool logY = type == TrendlineType::Power || type == TrendlineType::Exponential;
    // The line's intercept is ln a for these types; exp brings back a, while the slope needs no
    // conversion.
    fit.intercept = logY ? std::exp(line->intercept) : line->intercept;
    fit.slope = {line->slope};
    fit.rSquared = line->rSquared;
    return fit;
}

double trendlineValue(TrendlineType type, const TrendlineFit &fit, double x)
{
    const double b = fit.slope.empty() ? 0.0 : fit.slope[0];
    switch (type) {
    case TrendlineType::Linear:
        return fit.intercept + b * x;
    case TrendlineType::Exponential:
        return fit.intercept * std::exp(b * x);
    case TrendlineType::Power:
        // Undefined for x <= 0, the same limit the fit applies to its points.
        return x > 0 ? fit.intercept * std::pow(x, b) : std::nan("");
    case TrendlineType::Logarithmic:
        return x > 0 ? fit.intercept + b * std::log(x) : std::nan("");
    case TrendlineType::Polynomial: {
        double value = fit.intercept;
        // Carries the power from term to term: intercept 1, slope {2, 3} at x = 2 gives 1 + 2 * 2
        // + 3 * 4 = 17.
        double power = 1;
        for (double c : fit.slope) {
            power *= x;
            value += c * power;
        }
        return value;
    }
    case TrendlineType::MovingAverage:
        break;
    }
    return std::nan("");
}

} // namespace charts

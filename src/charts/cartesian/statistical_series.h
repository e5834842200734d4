#pragma once

#include "charts/cartesian/column_series.h"

namespace charts {

// Columns counting the series' values (data.y) per bin of binInterval; a value
// on a bin's lower edge counts in that bin. Bins start at the least value.
class HistogramSeries : public ColumnSeries {
public:
    std::optional<double> binInterval; // unset: by the square root of the count
    bool showNormalDistributionCurve = false;
    QColor curveColor; // invalid: the theme's text colour
    double curveWidth = 2;
    QList<qreal> curveDashArray;

    HistogramSeries();

    LegendIconType defaultLegendIcon() const override { return LegendIconType::Rectangle; }
    std::optional<DerivedData> derive(const SeriesData &data) const override;
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    const SegmentPainter &defaultPainter() const override;

    // The bin width used for values.
    double binWidthFor(std::span<const double> values) const;
};

struct BoxStatistics {
    double minimum = 0, lowerQuartile = 0, median = 0, upperQuartile = 0, maximum = 0;
    double lowerWhisker = 0, upperWhisker = 0; // the furthest values within 1.5 box lengths
    double mean = 0;
    std::vector<double> outliers;
    bool valid = false;
};

// Quartiles of values: Exclusive and Inclusive interpolate at (n+1)p and
// (n-1)p+1; Normal takes the medians of the lower and upper halves.
BoxStatistics boxStatistics(std::vector<double> values, BoxPlotMode mode);

// A box from the lower to the upper quartile with the median, whiskers to the
// furthest values within 1.5 box lengths, outliers beyond, and the mean.
// values[i] holds point i's values; data gives the x values.
class BoxAndWhiskerSeries : public CartesianSeries {
public:
    std::vector<std::vector<double>> values;
    BoxPlotMode boxPlotMode = BoxPlotMode::Normal;
    bool showMean = true;
    double columnWidth = 0.7;
    double spacing = 0;

    BoxAndWhiskerSeries();

    bool isColumnLike() const override { return true; }
    bool usesLowValues() const override { return true; }
    bool revealsOnEntrance() const override { return false; }
    LegendIconType defaultLegendIcon() const override { return LegendIconType::Rectangle; }
    std::optional<DerivedData> derive(const SeriesData &data) const override;
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    const SegmentPainter &defaultPainter() const override;
};

// Error bars on the series' own points: vertical, horizontal or both, up, down or
// both ways, by a fixed amount, a percentage of the value, multiples of the
// values' standard deviation or standard error, or custom amounts per side.
class ErrorBarSeries : public CartesianSeries {
public:
    ErrorBarType type = ErrorBarType::Fixed;
    ErrorBarDirection direction = ErrorBarDirection::Both;
    ErrorBarMode mode = ErrorBarMode::Vertical;
    double verticalErrorValue = 1;
    double horizontalErrorValue = 1;
    double verticalPositiveErrorValue = 1; // Custom
    double verticalNegativeErrorValue = 1;
    double horizontalPositiveErrorValue = 1;
    double horizontalNegativeErrorValue = 1;
    double capLength = 10; // pixels

    ErrorBarSeries();

    LegendIconType defaultLegendIcon() const override { return LegendIconType::Line; }
    bool revealsOnEntrance() const override { return false; }
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    const SegmentPainter &defaultPainter() const override;
    void extendRanges(std::span<const double> x, std::span<const double> y, DataRange &xRange,
                      DataRange &yRange) const override;

    // Amounts below and above value v along one direction; values are all the
    // series' values along it (for the statistical types).
    std::pair<double, double> errorAmounts(double v, std::span<const double> values, bool vertical) const;
};

} // namespace charts

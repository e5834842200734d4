#pragma once

#include "charts/cartesian/area_series.h"
#include "charts/cartesian/cartesian_description.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/technical_indicator.h"
#include "charts/cartesian/trendline.h"

#include <functional>

namespace charts {

// Marks the series a chart derives from its indicators and trend lines, so a new
// description replaces them instead of adding to them.
class DerivedSeries {
public:
    virtual ~DerivedSeries() = default;
};

// The region between the series' values (upper edge) and `lower`, point by point.
class BandSeries : public CartesianSeries, public DerivedSeries {
public:
    std::vector<double> lower;

    LegendIconType defaultLegendIcon() const override { return LegendIconType::Area; }
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    const SegmentPainter &defaultPainter() const override;
};

// A line of closes that carries its whole bars, for indicators that need high, low and volume.
class PriceLineSeries : public LineSeries, public PriceSource {
public:
    PriceColumns prices; // x and close are also the line's data (setPrices keeps them in step)

    void setPrices(PriceColumns columns);
    PriceColumns priceColumns() const override { return prices; }
};

// The series an indicator draws, computed from prices; empty when it has no values.
SeriesList indicatorSeries(const TechnicalIndicator &indicator, const PriceColumns &prices);

// The series a trend line draws over its source series; fit receives the fit found.
SeriesList trendlineSeries(const Trendline &trendline, const CartesianSeries &source,
                           const QColor &sourceColor, std::optional<TrendlineFit> *fit = nullptr);

// The description with its indicator and trend-line series appended (any derived
// series in it dropped first); reports collects each trend line's fit report to call.
CartesianChartDescription withDerivedSeries(CartesianChartDescription description,
                                            std::vector<std::function<void()>> *reports = nullptr);

} // namespace charts

#pragma once

#include "charts/cartesian/cartesian_series.h"
#include "charts/core/chart_hit.h"

namespace charts {

// Price series: data.y is each point's high, data.low its low, and the
// open-close kinds read data.open and data.close. A point whose values are all
// equal still shows a short mark (showIndicationForSameValues).
class FinancialSeries : public CartesianSeries {
public:
    double columnWidth = 0.7;
    double spacing = 0;
    bool showIndicationForSameValues = true;
    QColor bullColor = QColor::fromRgba(0xFF4CAF50); // rising points
    QColor bearColor = QColor::fromRgba(0xFFF44336); // falling points

    bool isColumnLike() const override { return true; }
    bool usesLowValues() const override { return true; }
    bool revealsOnEntrance() const override { return false; }
    LegendIconType defaultLegendIcon() const override { return LegendIconType::Rectangle; }
    const SegmentPainter &defaultPainter() const override;
    // The whole bar answers: from its low to its high and across its ticks or body,
    // never narrower than a finger's tip.
    int hitTest(const SeriesGeometry &geometry, QPointF position) const override;

protected:
    // The x extent of point i's piece, in axis values.
    std::pair<double, double> pieceExtent(const SeriesLayoutContext &context, size_t i) const;
};

// A line from each point's low to its high, in the series colour.
class HiloSeries : public FinancialSeries {
public:
    LegendIconType defaultLegendIcon() const override { return LegendIconType::Line; }
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
};

// The hi-lo line with a tick to the left at the open and to the right at the
// close; bull colour when the close is above the open, else bear.
class HiloOpenCloseSeries : public FinancialSeries {
public:
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
};

// A body from open to close with a wick from low to high. With solid candles a
// point is bull (filled) when it closes above its open, else bear. Otherwise the
// colour compares the close with the previous close (the first point is bull)
// and the body is hollow when the point closes above its open.
class CandleSeries : public FinancialSeries {
public:
    bool enableSolidCandles = false;

    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;

private:
    // More candles than pixel columns: one mark per pixel column. False when
    // the candles are drawn one by one.
    bool layoutMerged(const SeriesLayoutContext &context, SeriesGeometry &geometry) const;
};

// The prices of point i of a financial series as its bar shows them (a hi-lo bar
// has no open and close); none for other kinds.
std::optional<PriceValues> pricesOf(const CartesianSeries &series, int pointIndex);

} // namespace charts

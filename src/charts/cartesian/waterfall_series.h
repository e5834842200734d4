#pragma once

#include "charts/cartesian/column_series.h"

namespace charts {

// Each point a bar that starts where the previous one ended and moves by its
// value. A point marked as an intermediate sum draws from the previous
// intermediate sum (0 for the first) to the running total, a total sum from 0
// to it; neither adds a value. Connector lines join each bar's end to the next.
// Tooltips show the running total at a bar's end; data labels the point's own value.
class WaterfallSeries : public ColumnSeries {
public:
    std::vector<bool> intermediateSums; // per point
    std::vector<bool> totalSums;        // per point
    QColor negativePointsColor;          // invalid: the series colour
    QColor intermediateSumColor;
    QColor totalSumColor;
    ConnectorLineSettings connectorLineSettings;

    bool usesLowValues() const override { return true; }
    std::optional<DerivedData> derive(const SeriesData &data) const override;
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    const SegmentPainter &defaultPainter() const override;

    bool isIntermediateSum(int i) const { return i >= 0 && i < int(intermediateSums.size()) && intermediateSums[size_t(i)]; }
    bool isTotalSum(int i) const { return i >= 0 && i < int(totalSums.size()) && totalSums[size_t(i)]; }
};

} // namespace charts

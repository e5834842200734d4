#pragma once

#include "charts/cartesian/column_series.h"
#include "gallery/model/sample_view.h"

#include <memory>

// The range column samples: columns floating from a low to a high value.

// "default_rangecolumn_chart": monthly temperature ranges.
class RangeColumnDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "vertical_rangecolumn_chart": transposed, two cities side by side.
class RangeBarChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "rangecolumn_with_track": rounded ranges over a track.
class RangeColumnWithTrack : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "animation_rangecolumn_chart": seven random ranges, new values every 2 seconds.
class AnimationRangeColumnDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// A range column series of categories from low to high, as these samples
// draw it: transparent border, no track.
std::shared_ptr<charts::RangeColumnSeries> sampleRangeColumnSeries(const QString &name, const QStringList &x,
                                                                   std::vector<double> low, std::vector<double> high);

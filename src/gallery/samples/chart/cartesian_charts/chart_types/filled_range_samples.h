#pragma once

#include "charts/cartesian/series_data.h"
#include "gallery/model/sample_view.h"
#include "gallery/samples/sample_random.h"

#include <random>

// The titled filled-area samples: bands between high and low values, step areas
// and spline areas.

// "spline_range_area": two price bands with smooth edges and a legend.
class SplineRangeArea : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "range_area": a random band of 100 monthly temperatures, 10 wide.
class RangeArea : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "step_area": daily highs and lows of Paris as steps, 60 free below.
class StepArea : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "spline_area": two inflation rates under smooth curves, with a legend.
class SplineArea : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

namespace range_area {

// The band of "range_area": a running value from 30 that moves by a random
// fraction up or down per row, over 100 rows of dates one month and one day
// apart from 31 January 2000 to 7 August 2008; each row spans the running value
// (low) to 10 above it (high).
charts::SeriesData getData(std::mt19937 &random = SampleRandom::generator());

} // namespace range_area

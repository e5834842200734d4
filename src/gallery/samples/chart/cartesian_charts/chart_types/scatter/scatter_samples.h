#pragma once

#include "charts/cartesian/scatter_series.h"
#include "gallery/model/sample_view.h"

#include <memory>

// The scatter samples: unconnected shapes 15 x 15 at each point.

// "default_scatter_chart": yearly values of three countries on a date axis.
class ScatterDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "scatter_with_various_shapes": diamonds, triangles and pentagons.
class ScatterShapes : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "animation_scatter_chart": ten random points, new values every 2 seconds.
class AnimationScatterDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// A scatter series as these samples draw it: shapes 15 x 15 (circles unless
// shape says otherwise) with a transparent border.
std::shared_ptr<charts::ScatterSeries> sampleScatterSeries(const QString &name = {},
                                                           charts::MarkerShape shape = charts::MarkerShape::Circle);

#pragma once

#include "gallery/model/sample_view.h"

// The area samples: the region under the line through the points filled, its
// border along the upper edge only.

// "area_shader": monthly temperatures filled in season bands, with their key.
class AreaZone : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "default_area_chart": two overlapping yearly areas at opacity 0.7.
class AreaDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "area_with_emptypoints": two missing years split the area in two parts.
class AreaEmpty : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "vertical_area_chart": a transposed chart of two yearly areas.
class AreaVertical : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "area_axis_crossing": the x axis crosses at -2 and the area stands on it.
class AreaAxisCrossingBaseValue : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "animation_area_chart": eight random values, new ones every 2 seconds.
class AnimationAreaDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

#pragma once

#include "gallery/model/sample_view.h"

// The tooltip samples.

// "default_tooltip": the default tooltip on two lines.
class DefaultTooltip : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "tooltip_position": a tooltip without marker placed by the tapped column.
class CartesianTooltipPosition : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "tooltip_template": a tooltip drawn as a picture and a percentage.
class TooltipTemplate : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

#pragma once

#include "gallery/model/sample_view.h"

// The axis feature samples.

// "axis_crossing": both axes through the middle of the plot, crossing at 0.
class AxisCrossing : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "positioning_axis_labels": labels outside the plot, centred on their ticks.
class LabelCustomization : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "axis_animation": axes that glide to new ranges as the data moves every 2 s.
class AxisAnimationDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "edgelabel_placement": the end labels of both axes shifted inside the range.
class EdgeLabel : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "chart_maximum_label_width": long bar names trimmed to 80 pixels.
class ChartMaximumLabelWidth : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "interval_type": a date-time axis stepping one year at a time.
class IntervalType : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "handling_label_collision": colliding player names, the overlapping ones hidden.
class LabelAction : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "multiple_axis_chart": a second value axis on the right.
class MultipleAxis : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "multi_level_labels": months grouped into seasons and a year below the axis.
class MultiLevelLabelsSample : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "opposed_axes": both axes on the far side of the plot.
class NumericOpposed : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "plot_band_recurrence": a band repeating every ten years along a date axis.
class PlotBandRecurrence : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "plot_band": a temperature line over bands of the four seasons.
class PlotBandDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

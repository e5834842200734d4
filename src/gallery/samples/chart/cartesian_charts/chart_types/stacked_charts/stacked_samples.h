#pragma once

#include "gallery/model/sample_view.h"

// The stacked samples: every series of a chart in one stack, each drawn on the
// running sum of the series before it.

// "stacked_line_chart": a family's spending, four stacked lines, a trackball.
class StackedLineChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "stacked_area_chart": fruit sales from 2000 to 2014, four stacked areas.
class StackedAreaChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "stacked_column_chart": four products per quarter, stacked columns.
class StackedColumnChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "stacked_bar_chart": monthly fruit sales with the wastage below zero.
class StackedBarChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

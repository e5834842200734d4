#pragma once

#include "gallery/model/sample_view.h"

// The 100% stacked samples: each value drawn as its share of its x value's sum,
// so every stack fills 0 to 100.

// "stacked_area_100_chart": fruit sales from 2000 to 2015.
class StackedArea100Chart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "stacked_bar_100_chart": monthly fruit sales and wastage.
class StackedBar100Chart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "stacked_column_100_chart": four products per quarter, labelled.
class StackedColumn100Chart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "stacked_line_100_chart": a family's spending.
class StackedLine100Chart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

#pragma once

#include "gallery/model/sample_view.h"

// The chart event samples.

// "events": a column chart of six countries with a handler on each chart event;
// in card view every handler returns at once.
class Events : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "navigate_with_events": a bar chart of five buildings; tapping a bar, its data
// label or its axis label shows a message and opens the building's page.
class NavigationWithEvents : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "data_points": a tap on a column tells its share, a double tap opens the
// service's home page, a long press offers a sort dialog.
class DataPoints : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

#pragma once

#include "gallery/model/sample_view.h"

// The samples whose chart moves or grows under the user's touches.

// "auto_scrolling": a column a second on a time axis that shows the newest 10 seconds;
// columns made while the chart is dragged are held back until it is let go.
class AutoScrollingChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "chart_interactivity": a lift of the finger on the chart adds a point there; a
// button restores the first five points.
class InteractiveChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "pagination": a five-day forecast card; swipes and day buttons move the chart's
// window a day at a time.
class Pagination : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "infinite_scrolling": a swipe past the last point loads four more after a second.
class InfiniteScrolling : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

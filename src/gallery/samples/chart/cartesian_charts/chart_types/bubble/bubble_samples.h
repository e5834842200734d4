#pragma once

#include "charts/cartesian/scatter_series.h"
#include "gallery/model/sample_view.h"

#include <memory>

// The bubble samples: circles whose radius follows each point's size.

// "default_bubble_chart": literacy against growth, sized by population.
class BubbleDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "bubble_with_various_colors": one colour per country.
class BubblePointColor : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "bubble_filled_with_gradient": bubbles filled with a left-to-right gradient.
class BubbleGradient : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "bubble_with_multiple_series": the default points split by continent.
class BubbleMultiSeries : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "animation_bubble_chart": seven random bubbles, new values every 2 seconds.
class AnimationBubbleDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// A bubble series as these samples draw it: radii from 3 to 10, transparent border.
std::shared_ptr<charts::BubbleSeries> sampleBubbleSeries(const QString &name = {});

// The literacy (x), growth (y) and population (size, billions) of the default
// bubble sample, in its order; the multiple-series sample splits them.
struct LiteracyPoint {
    double literacy;
    double growth;
    double population;
};
const std::vector<LiteracyPoint> &literacyPoints();

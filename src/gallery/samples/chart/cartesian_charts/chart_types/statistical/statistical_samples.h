#pragma once

#include "gallery/model/sample_view.h"

#include <vector>

// The statistical samples: a histogram, a box-and-whisker chart and error bars.

// "histogram_chart": 100 examination scores in bins of 20 with their normal
// distribution curve, 60 left free below.
class HistogramDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "box_whisker": employees' ages per department as boxes with their means,
// 50 left free below.
class BoxWhisker : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "error_bar": sales per country with fixed error bars of 3 up and down.
class ErrorBarDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

namespace histogram_chart {

// The 100 scores, in their fixed order: multiples of 0.025 from 0 to 98.275 with
// mean 49.995, 10, 19, 41, 19 and 11 of them in the bins of 20 from 0.
std::vector<double> scores();

} // namespace histogram_chart

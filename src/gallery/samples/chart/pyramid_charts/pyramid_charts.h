#pragma once

#include "gallery/model/sample_view.h"

#include <QString>

// The pyramid samples: one linear pyramid series each, the first point the
// bottom layer.

// "default_pyramid_chart": each layer labelled with its value inside it.
class PyramidDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "pyramid_with_legend": a wrapping legend whose items hide and show layers;
// the tooltip reads each value as years and months (pyramidYearsMonthsText).
class PyramidLegend : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "pyramid_with_smart_labels": a narrower pyramid with a colour per layer, the
// names outside on their layer's colour and the tooltip "x : y" with the digits
// grouped by the current locale.
class PyramidSmartLabels : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// The legend sample's tooltip text for a number of years. The digits after the
// decimal point are read as months as they stand (the demo's own arithmetic):
// 7.3 gives "7 years 3 months", 0.8 "0 years 8 months", 3 "3 years".
QString pyramidYearsMonthsText(double years);

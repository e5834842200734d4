#pragma once

#include "gallery/model/sample_view.h"

// "chart_with_crosshair": a long random walk with a crosshair that a tap places
// and that stays, showing the year and the value on the axes.
class DefaultCrossHair : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

#pragma once

#include "gallery/model/sample_view.h"

// "exporting_chart": rainfall and rainy days of six months, with two round
// buttons under the chart that export it as a PNG image (shown on a page of its
// own) or as a one-page PDF opened by the desktop. Each message says what
// happened only once it has happened; a press while an export runs is ignored.
class Export : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

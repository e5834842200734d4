#pragma once

#include "gallery/model/sample_view.h"

#include <QString>

// The legend samples.

// "cartesian_legend_various_options": four stacked areas with a legend whose
// position, overflow, toggling and floating are options of the state, on a
// semi-transparent dark background with a light border.
class CartesianLegendOptions : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "chart_with_customized_legend": four vehicle lines whose legend items are a
// picture of the vehicle beside the series name; a tap on an item changes nothing.
class LegendCustomized : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// The picture of the customized legend's item of series index (0 truck, 1 car,
// 2 bike, 3 bicycle), as an asset path; empty for another index.
QString customizedLegendPicture(int seriesIndex);

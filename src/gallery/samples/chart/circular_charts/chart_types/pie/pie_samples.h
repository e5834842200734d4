#pragma once

#include "gallery/model/sample_view.h"

// The pie samples: one pie series each.

// "default_pie_chart": the first slice pulled out from the start; a tap pulls
// out the tapped one.
class PieDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "pie_with_grouping": values of 7 and less merge into one "Others" slice.
class PieGrouping : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "pie_with_data_labels": labels outside on curved connectors; slices of 0 get none.
class PieDataLabels : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "pie_with_smart_data_labels": nineteen labels "x: value" outside, moved apart.
class PieSmartDataLabels : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "pie_with_various_radius": each slice with a radius of its own.
class PieRadius : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "semi_pie_chart": a half pie from 270 to 90 degrees, centred 60 % down.
class SemiPieChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "pie_with_gradient": one sweep gradient over all slices, starting at the top.
class PieGradient : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "pie_with_imageShader": slices filled with tiled fruit pictures. The four
// pictures load once, off the UI thread; the chart is built once all four are
// there (a picture that fails shows a neutral placeholder tile instead).
class PieImageShader : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "pie_point_render_mode": slices painted with one gradient through the point colours.
class PiePointRenderMode : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

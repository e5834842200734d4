#pragma once

#include <QColor>
#include <QList>

#include "gallery/model/sample_view.h"

// The series feature samples: data labels, markers, empty points, sorting, gradients,
// point colours, annotations and the series animation.

// "default_datalabels": two splines whose labels sit on boxes of their series colour.
class DataLabelDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "datalabel_template": each column labelled with a picture and its percentage.
class DataLabelTemplate : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "various_marker_shapes": pentagon, triangle and rectangle markers on three lines.
class MarkerDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "chart_with_empty_points": columns without a value plotted at zero in grey.
class EmptyPoints : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "sorting_options": the tallest buildings as bars, labels "<height> m".
class SortingDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "vertical_gradient": two spline areas filled from the bottom upwards.
class VerticalGradient : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "horizantal_gradient": a spline area with a left-to-right gradient, its markers stepping through it.
class HorizantalGradient : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "gradient_comparison": one gradient across the plot, so a column's colour shows its value.
class GradientComparison : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "point_color_mapper": each month's column coloured by its temperature.
class PointColorMapper : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "chart_with_watermark": a pale currency text behind a line, at a data position.
class AnnotationDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "chart_with_annotation": a small pie standing above one column.
class AnnotationWatermark : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "series_animation": columns grow over 2 s while the line draws over 4.5 s.
class AnimationDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// The colour of a monthly temperature in "point_color_mapper"; invalid where no
// band holds (the point takes the series colour).
QColor temperatureColor(double value);
// The marker fills of "horizantal_gradient", one per point, pink to gold.
const QList<QColor> &horizontalGradientMarkerColors();

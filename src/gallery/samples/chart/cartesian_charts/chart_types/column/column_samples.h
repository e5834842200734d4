#pragma once

#include "charts/cartesian/cartesian_series.h"
#include "gallery/model/sample_view.h"

#include <QColor>
#include <QList>
#include <QPainterPath>

// The column samples: columns stand on the horizontal x axis.

// "default_column_chart": one labelled column series.
class ColumnDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "column_with_rounded_corners": rounded columns, white category labels inside the plot.
class ColumnRounded : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "back_to_back_column": three series drawn over one another, narrower in front.
class ColumnBack : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "column_with_track": columns over a grey track across the whole value range.
class ColumnTracker : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "column_width_and_spacing": three medal series, each 0.8 wide with spacing 0.2.
class ColumnSpacing : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "customized_column_chart": columns drawn as pointed five-sided shapes.
class ColumnVertical : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "column_axis_crossing": columns rise from an x axis placed at -2.
class ColumnAxisCrossingBaseValue : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "animation_column_chart": seven random columns, new values every 2 seconds.
class AnimationColumnDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// Paints one column of the customized column chart as a five-sided shape: the
// column's rectangle whose top is a point 20 px high at the centre, the tip at
// the column's value. While the series animates the shape slides up from below.
// The plain column is not drawn.
class ColumnCustomPainter : public charts::PointSegmentPainter {
public:
    // The fill of point i, in point order; further points start the list again.
    static const QList<QColor> &colors();
    static QColor colorAt(int pointIndex);
    // The shape for the column rect at animation factor (0 to 1); empty for a
    // column that is not laid out yet.
    static QPainterPath shape(const QRectF &rect, double animationFactor);

    void paint(QPainter &painter, const charts::SegmentPaintArgs &args) const override;
};

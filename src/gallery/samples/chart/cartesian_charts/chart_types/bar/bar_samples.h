#pragma once

#include "charts/cartesian/cartesian_series.h"
#include "gallery/model/sample_view.h"

#include <QImage>
#include <QObject>

#include <functional>

// The bar samples: bars run horizontally from the value axis origin.

// "default_bar_chart": three bar series side by side, compact value labels.
class BarDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "bar_with_rounded_corners": bars with every corner rounded, negatives to the left.
class BarRounded : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "bar_width_and_spacing": two series, each bar 0.8 of its share with spacing 0.2.
class BarSpacing : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "bar_with_track": bars over a grey track across the whole value range.
class BarTracker : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "customized_bar_chart": plain bars overdrawn with a tiled dash picture once it has loaded.
class BarCustomization : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "animation_bar_chart": seven random bars, new values every 2 seconds.
class AnimationBarDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// The dash picture ("images/dashline.png") that the customized bar chart tiles
// over its bars: loaded once for the whole process, off the UI thread; every
// opening of the sample after the first finds it ready.
class BarPatternPicture : public QObject {
    Q_OBJECT
public:
    static BarPatternPicture &instance();

    // Starts the one load; later calls do nothing.
    void ensureLoading();
    bool isLoaded() const { return _loaded; }
    // Null until loaded, and when the picture cannot be read.
    const QImage &image() const { return _image; }
    // How many loads were started (at most one).
    int loadsStarted() const { return _loadsStarted; }

signals:
    // The load has finished (the picture may be null when it could not be read).
    void arrived();

private:
    QImage _image;
    bool _loaded = false;
    int _loadsStarted = 0;
};

// Paints one bar of the customized bar chart: the plain bar in the series
// colour, growing from its base edge with the animation, and over it, once the
// picture is there, the same bar filled with the picture tiled small.
class BarCustomPainter : public charts::PointSegmentPainter {
public:
    // pattern gives the current picture; a null picture leaves the plain bar alone.
    explicit BarCustomPainter(std::function<QImage()> pattern);
    void paint(QPainter &painter, const charts::SegmentPaintArgs &args) const override;

    // The bar at animation factor, grown from the edge at the value axis' base.
    static QRectF grownRect(const charts::SegmentPaintArgs &args);
    // The brush of the picture tiled as the bars show it.
    static QBrush patternBrush(const QImage &picture);

private:
    std::function<QImage()> _pattern;
};

#pragma once

#include "charts/cartesian/cartesian_description.h"
#include "charts/cartesian/cartesian_layout.h"
#include "charts/cartesian/series_selection.h"
#include "charts/core/chart_view.h"

#include <QElapsedTimer>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

class QTimer;

namespace charts {

class SeriesController;

// A cartesian chart widget: holds its description, lays it out for its size,
// paints it, animates it and answers pointer events.
class CartesianChart : public ChartView {
    Q_OBJECT
public:
    explicit CartesianChart(QWidget *parent = nullptr);

    // A new description; once the chart is shown, series tween from their
    // current values to the new ones.
    void setDescription(CartesianChartDescription description);
    const CartesianChartDescription &description() const { return _chart; }
    // Lays the current data out again without animation, after a live change of a series'
    // data (see SeriesController).
    void refreshData();
    // Off: a new description or live change shows at once instead of tweening from the
    // values on screen; the entrance on first show (or under a new chart key) still runs.
    void setAnimateDataChanges(bool animate) { _animateDataChanges = animate; }

    // The controller of a series' live changes, the one this chart hands to every
    // caller that asks for the same series (so a test sees what a sample told it).
    std::shared_ptr<SeriesController> seriesController(int seriesIndex);

    // Shows or hides a series (what a legend tap does).
    void setSeriesVisible(int seriesIndex, bool visible);

    // Zoom of each axis, by its index in chartGeometry().axes (primary x, primary y,
    // then the further axes). Kept across new descriptions while the chart key stays.
    AxisZoom axisZoom(int axisIndex) const;
    void setAxisZoom(int axisIndex, AxisZoom zoom, double deepest = 0.01);
    void resetZoom();
    bool isZoomed() const;
    // Unzoomed, the axis shows the last delta of its range (the first with atStart), so
    // new data scrolls in; 0 shows all again.
    void setAutoScrolling(int axisIndex, double delta, bool atStart = false);
    // Shows the axis from minimum to maximum (its values; category axes: slot indexes)
    // as a zoom that panning can move on.
    void setVisibleRange(int axisIndex, double minimum, double maximum);
    // True when some axis shows less than its full range (zoomed, windowed or
    // auto-scrolled), so that a drag may pan it.
    bool canPan() const;
    // Told the visible range of an axis when a zoom or pan changes it, and when new data,
    // a new description or a new size moves it; it may rewrite visibleMinimum and
    // visibleMaximum (clamped to the full range), which then stay as a zoom.
    struct VisibleRangeArgs {
        int axisIndex = -1;
        QString axisName;
        double actualMinimum = 0;
        double actualMaximum = 1;
        double visibleMinimum = 0;
        double visibleMaximum = 1;
    };
    std::function<void(VisibleRangeArgs &)> onVisibleRangeChanged;

    // Selection: taps select when the settings enable it; selectDataPoints works either way.
    // Kept across new descriptions while the chart key stays.
    void setSelection(const SelectionSettings &settings, SelectionType type = SelectionType::Point);
    const SeriesSelection &selection() const { return _selection; }
    void selectDataPoints(int pointIndex, int seriesIndex = 0);
    void clearSelection();

signals:
    // The selection changed by a tap or selectDataPoints on this point.
    void selectionChanged(int seriesIndex, int pointIndex);

public:
    // The geometry at the widget's size, as currently shown.
    const CartesianGeometry &chartGeometry() const;
    // The finished geometry at any size (no animation).
    CartesianGeometry layoutAt(const QSizeF &size) const;

    std::optional<ChartHit> hitTest(QPointF position) const override;
    std::optional<QPointF> dataToPixel(double x, double y, const QString &xAxisName = {},
                                       const QString &yAxisName = {}) const override;
    QRectF plotArea() const override;
    // Also true when a series answers double taps on its points.
    bool answersDoubleTap() const override;
    // Point i of series s's x as its axis writes it (category, date, number); a date
    // axis whose format is coarser than the series' points lie apart (months on an
    // axis of weekly bars) writes the point finely enough to tell it apart.
    QString xText(int seriesIndex, int pointIndex) const;
    // Where data point i of series s stands among the points as plotted (sorting
    // reorders them); -1 when it is not plotted.
    int viewportIndex(int seriesIndex, int pointIndex) const;
    // The visible axis label under position: (axis index, label index), or (-1, -1).
    std::pair<int, int> axisLabelAt(QPointF position) const;

protected:
    void paintChart(QPainter &painter, const QSizeF &size, bool finished) const override;
    bool paintsAnnotationsBehindSeries() const override { return true; }
    bool handleChartPointer(const PointerEvent &event) override;
    void animationFinished() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void layoutInputsChanged() override;

private:
    CartesianLayoutOptions options(const QSizeF &size, bool finished) const;
    // Selection and zoom applied to a fresh layout.
    void finishGeometry(CartesianGeometry &geometry) const;
    void invalidate();
    int longestAnimation() const;
    // The full range of an axis as (minimum, span), from its scale and zoom as shown.
    std::optional<std::pair<double, double>> fullRange(int axisIndex) const;
    // Calls onVisibleRangeChanged for each axis whose ranges moved since last told.
    void reportVisibleRanges();
    // Tells onVisibleRangeChanged the visible part of an axis over its full
    // range (minimum, span) and notes what it was told. The zoom of the range
    // the handler leaves, kept inside the full range; none when it left the
    // range as it was.
    std::optional<AxisZoom> askVisibleRange(int axisIndex, std::pair<double, double> full, double visibleMinimum,
                                            double visibleMaximum, double deepest);
    // New data shows the newest part again on auto-scrolled axes.
    void followAutoScroll();
    // Repaints at most once per frame however often the data changes.
    void scheduleFrame();
    PointTapArgs tapArgs(const ChartHit &hit) const;

    CartesianChartDescription _chart;
    mutable std::optional<CartesianGeometry> _cache;
    mutable double _cacheTime = -1; // the animation time the cached geometry was laid out at
    std::vector<std::vector<double>> _fromY;
    std::vector<std::pair<double, double>> _fromAxisRanges;
    bool _entrance = false;
    bool _shownOnce = false;
    double _legendScroll = 0;
    std::vector<AxisZoom> _zoom;
    SeriesSelection _selection;
    std::vector<AxisZoom> _autoScroll;
    QTimer *_pendingTap = nullptr; // a tap waiting to see whether a double tap follows
    std::function<void()> _pendingTapCall;
    QString _stateKey; // the chart key the interaction state belongs to
    QString _labelToolTip; // the tool tip the chart set for a label cut short
    bool _animateDataChanges = true;
    std::vector<std::shared_ptr<SeriesController>> _controllers;
    std::vector<std::optional<std::array<double, 4>>> _reportedRanges; // actual and visible, per axis
    QTimer _frameTimer;
    mutable QElapsedTimer _lastFrame;
};

} // namespace charts

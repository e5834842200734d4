#pragma once

#include "charts/cartesian/axis_scale.h"
#include "charts/cartesian/series_data.h"
#include "charts/cartesian/series_geometry.h"
#include "charts/cartesian/series_settings.h"
#include "charts/cartesian/trendline.h"
#include "charts/core/legend.h"

#include <QBrush>
#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPen>
#include <QString>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QPainter;

namespace charts {

enum class SplineType { Natural, Cardinal };

// The curve a smooth kind draws through its points.
struct CurveShape {
    SplineType type = SplineType::Natural;
    double tension = 0.5; // cardinal splines only
};

struct ChartTheme;
class CartesianSeries;

enum class StackingMode { None, Stacked, Stacked100 };

// A tap, double tap or long press on a point: pointIndex is its index in the
// series' data, viewportPointIndex its position among the points as plotted
// (they differ once the series is sorted).
struct PointTapArgs {
    int seriesIndex = -1;
    int pointIndex = -1;
    int viewportPointIndex = -1;
};

// Draws one series from its geometry. Each series kind has a default; a series
// may be given another to draw itself differently.
class SegmentPainter {
public:
    virtual ~SegmentPainter() = default;
    virtual void paint(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
                       const ChartTheme &theme) const = 0;
};

// One point's piece handed to a PointSegmentPainter.
struct SegmentPaintArgs {
    int index = -1;                         // the point's index in the series' data
    QRectF rect;                            // columns and bars at their final size; empty for line-like kinds
    QPointF position;                       // the point
    QPointF start, control1, control2, end; // line-like kinds: the piece to the next point
    bool isEmpty = false;
    double animationFactor = 1; // 0..1 while the series animates in
    QBrush fill;                // as the series would fill (point colour, gradient, shader)
    QPen stroke;                // as the series would stroke
    const CartesianSeries *series = nullptr;
    const SeriesGeometry *geometry = nullptr;
};

// Paints one point's piece in place of the kind's own drawing (custom column
// shapes, dashed stretches of a curve). Columns keep their final rectangle and
// get the animation factor to grow or slide themselves.
class PointSegmentPainter {
public:
    virtual ~PointSegmentPainter() = default;
    virtual void paint(QPainter &painter, const SegmentPaintArgs &args) const = 0;
};

// The data a kind plots in place of its own values (histogram bins, waterfall
// sums, box statistics).
struct DerivedData {
    SeriesData data;
    std::vector<double> pointValues; // what a tooltip shows per plotted point
    std::vector<double> labelValues; // what a data label shows per plotted point; empty: y
};

// Everything a series' layout needs, resolved by the chart layout.
struct SeriesLayoutContext {
    int seriesIndex = 0;
    const SeriesData *data = nullptr; // the plotted data (derived, sorted or with empty points filled)
    QColor color;
    QRectF plotArea;
    AxisMap xMap;
    AxisMap yMap;
    bool transposed = false;
    std::span<const double> x;     // per point, in x axis units (category slot, milliseconds, number)
    std::span<const double> yLow;  // per point: the stack start; empty or NaN: the base
    std::span<const double> yHigh; // per point: the plotted value (stack end), NaN for an empty point
    double base = 0;               // where unstacked columns and areas stand
    double slotWidth = 1;          // least x distance between points of columns on this axis
    int sideBySideIndex = 0;
    int sideBySideCount = 1;
    double reveal = 1; // entrance animation of line-like series: share of the plot shown
    double animationFactor = 1;
    std::span<const double> rawY;        // the plotted data's own y (before stacking)
    std::span<const double> tweenedY;    // while a data change tweens: each own y on its way; else empty
    std::span<const double> labelValues; // derived kinds: data label values
    bool xAscending = true;
    DataRange bubbleSizes; // the sizes of every visible bubble series of the chart

    QPointF toPixel(double xv, double yv) const
    {
        return transposed ? QPointF(yMap.toPixel(yv), xMap.toPixel(xv))
                          : QPointF(xMap.toPixel(xv), yMap.toPixel(yv));
    }
    double low(size_t i) const { return i < yLow.size() && !std::isnan(yLow[i]) ? yLow[i] : base; }
};

// Description of one cartesian series: its data and look. Each kind fills its
// geometry and has a default painter; later kinds derive from here.
class CartesianSeries {
public:
    virtual ~CartesianSeries() = default;

    QString name;
    SeriesData data;
    QColor color; // invalid: the chart palette in order
    double opacity = 1;
    double width = 2; // line width of line-like series
    QList<qreal> dashArray;
    QColor borderColor;
    double borderWidth = 0;
    bool isVisible = true;
    bool isVisibleInLegend = true;
    std::optional<LegendIconType> legendIconType; // unset: the kind's icon
    bool enableTooltip = true;
    int animationDuration = 1500;
    MarkerSettings markerSettings;
    QString xAxisName; // empty: the primary axes
    QString yAxisName;
    StackingMode stacking = StackingMode::None;
    QString groupName; // stacked series of one group share a stack
    // With onPointDoubleTap set too, a tap is reported only once the double-click
    // interval has passed without a second click.
    std::function<void(const PointTapArgs &)> onPointTap;
    std::function<void(const PointTapArgs &)> onPointDoubleTap;
    std::function<void(const PointTapArgs &)> onPointLongPress;
    std::shared_ptr<SegmentPainter> segmentPainter;    // null: the kind's own
    std::vector<Trendline> trendlines;                 // fitted to this series and drawn over it
    std::shared_ptr<PointSegmentPainter> pointPainter; // null: the kind's own drawing per point

    EmptyPointSettings emptyPointSettings;
    SortingOrder sortingOrder = SortingOrder::None;
    // The key points are sorted by; unset: their y value.
    std::function<QVariant(int pointIndex)> sortValueMapper;
    DataLabelSettings dataLabelSettings;
    // Gradients run over each shape's own bounds: (0,0) is its top left, (1,1) its bottom right.
    std::optional<QLinearGradient> gradient;
    std::optional<QLinearGradient> borderGradient;
    // Fill (and line stroke) for the whole series from the plot area's rectangle;
    // wins over colour and gradient.
    std::function<QBrush(const QRectF &plotArea)> onCreateShader;
    std::function<void(MarkerRenderArgs &)> onMarkerRender;

    // Kind traits.
    virtual bool isColumnLike() const { return false; }     // takes a side-by-side slot
    virtual bool transposesChart() const { return false; }  // bars run horizontally
    virtual bool includesOrigin() const { return false; }   // the value axis reaches 0
    virtual bool revealsOnEntrance() const { return true; } // lines appear from the start; columns grow
    virtual LegendIconType defaultLegendIcon() const = 0;
    virtual bool usesLowValues() const { return false; } // plots data.low as each point's low end
    // Kinds that plot something other than their data return it here.
    virtual std::optional<DerivedData> derive(const SeriesData &) const { return std::nullopt; }
    // The value a data label shows for plotted point i.
    virtual double dataLabelValue(const SeriesLayoutContext &context, size_t i) const
    {
        if (!context.labelValues.empty())
            return i < context.labelValues.size() ? context.labelValues[i] : kEmpty;
        // A label counts along with its point while the point tweens to a new value.
        const std::span<const double> y = context.tweenedY.empty() ? context.rawY : context.tweenedY;
        return i < y.size() ? y[i] : kEmpty;
    }
    // Kinds drawn as a curve through their points give its shape: the curve
    // overshoots the points, and the value axis must take that in.
    virtual std::optional<CurveShape> curveShape() const { return std::nullopt; }
    // Values beyond the plotted ones that the axes must show (error bar ends).
    virtual void extendRanges(std::span<const double> x, std::span<const double> y, DataRange &xRange,
                              DataRange &yRange) const
    {
        (void)x, (void)y, (void)xRange, (void)yRange;
    }

    virtual void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const = 0;
    virtual const SegmentPainter &defaultPainter() const = 0;
    // The point index under position, or -1.
    virtual int hitTest(const SeriesGeometry &geometry, QPointF position) const;
    // A piece's rectangle widened, about its centre, to at least minimum
    // each way, so that a thin piece is still easy to hit.
    static QRectF hitArea(QRectF rect, double minimum);
    // Where point i is plotted, in widget coordinates.
    QPointF plottedPoint(const SeriesGeometry &geometry, int pointIndex) const;
    // For geometry kept without per-point pieces (a reduced line): the data
    // index of the non-empty point nearest along the x axis to the pixel
    // position `along`, or -1.
    int nearestAlong(const SeriesGeometry &geometry, double along) const;

    const SegmentPainter &painter() const { return segmentPainter ? *segmentPainter : defaultPainter(); }
    LegendIconType legendIcon() const { return legendIconType.value_or(defaultLegendIcon()); }
};

using SeriesList = std::vector<std::shared_ptr<CartesianSeries>>;

} // namespace charts

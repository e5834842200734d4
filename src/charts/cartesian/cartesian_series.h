#pragma once

#include "charts/cartesian/series_data.h"
#include "charts/cartesian/series_geometry.h"
#include "charts/cartesian/trendline.h"
#include "charts/core/legend.h"

#include <QColor>
#include <QList>
#include <QString>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QPainter;

namespace charts {

struct ChartTheme;
class CartesianSeries;

enum class StackingMode { None, Stacked, Stacked100 };
enum class MarkerShape { Circle, Rectangle, Diamond, Triangle };

struct MarkerSettings {
    bool isVisible = false;
    MarkerShape shape = MarkerShape::Circle;
    double width = 8;
    double height = 8;
    double borderWidth = 2;
    QColor color;       // fill; invalid: the theme's marker fill
    QColor borderColor; // invalid: the series colour
};

// A tap or double tap on a point.
struct PointTapArgs {
    int seriesIndex = -1;
    int pointIndex = -1;
};

// Draws one series from its geometry. Each series kind has a default; a series
// may be given another to draw itself differently.
class SegmentPainter {
public:
    virtual ~SegmentPainter() = default;
    virtual void paint(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
                       const ChartTheme &theme) const = 0;
};

// Everything a series' layout needs, resolved by the chart layout.
struct SeriesLayoutContext {
    int seriesIndex = 0;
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
    bool xAscending = true;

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
    std::function<void(const PointTapArgs &)> onPointTap;
    std::function<void(const PointTapArgs &)> onPointDoubleTap;
    std::shared_ptr<SegmentPainter> segmentPainter; // null: the kind's own
    std::vector<Trendline> trendlines;              // fitted to this series and drawn over it

    // Kind traits.
    virtual bool isColumnLike() const { return false; }     // takes a side-by-side slot
    virtual bool transposesChart() const { return false; }  // bars run horizontally
    virtual bool includesOrigin() const { return false; }   // the value axis reaches 0
    virtual bool revealsOnEntrance() const { return true; } // lines appear from the start; columns grow
    virtual LegendIconType defaultLegendIcon() const = 0;

    virtual void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const = 0;
    virtual const SegmentPainter &defaultPainter() const = 0;
    // The point index under position, or -1.
    virtual int hitTest(const SeriesGeometry &geometry, QPointF position) const;
    // Where point i is plotted, in widget coordinates.
    QPointF plottedPoint(const SeriesGeometry &geometry, int pointIndex) const;

    const SegmentPainter &painter() const { return segmentPainter ? *segmentPainter : defaultPainter(); }
    LegendIconType legendIcon() const { return legendIconType.value_or(defaultLegendIcon()); }
};

using SeriesList = std::vector<std::shared_ptr<CartesianSeries>>;

} // namespace charts

#pragma once

#include "charts/core/chart_text.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace charts {

enum class MarkerShape {
    Circle,
    Rectangle,
    Diamond,
    Triangle,
    InvertedTriangle,
    Pentagon,
    HorizontalLine,
    VerticalLine,
    Image, // draws MarkerSettings::image; without one, nothing
};

struct MarkerSettings {
    bool isVisible = false;
    MarkerShape shape = MarkerShape::Circle;
    double width = 8;
    double height = 8;
    double borderWidth = 2;
    QColor color;       // fill; invalid: the theme's marker fill
    QColor borderColor; // invalid: the series colour
    QImage image;       // the Image shape
};

// One marker about to be drawn; a marker callback may change its look.
struct MarkerRenderArgs {
    int seriesIndex = -1;
    int pointIndex = -1;
    MarkerShape shape = MarkerShape::Circle;
    double width = 8;
    double height = 8;
    QColor color;
    QColor borderColor;
    double borderWidth = 2;
};

// How points without a y value are plotted.
enum class EmptyPointMode {
    Gap,     // nothing is drawn; lines and areas break
    Zero,    // plotted at 0
    Average, // plotted at the mean of its neighbours' values
    Drop,    // left out; lines join the neighbours
};

struct EmptyPointSettings {
    EmptyPointMode mode = EmptyPointMode::Gap;
    QColor color = QColor::fromRgba(0xFF9E9E9E); // fill of a point plotted at zero or the average
    QColor borderColor = Qt::transparent;
    double borderWidth = 2;
};

enum class SortingOrder { None, Ascending, Descending };

// Where a cartesian data label stands relative to its point: beyond the end
// (Outer), inside at the end (Top), inside at the start (Bottom) or in the middle.
enum class DataLabelAlignment { Auto, Outer, Top, Bottom, Middle };
// What a data label does when it would cover one placed before it.
enum class DataLabelIntersectAction { Shift, Hide, None };

struct DataLabelRenderArgs {
    int seriesIndex = -1;
    int pointIndex = -1;
    double value = 0;
    QString text; // the text to show; the callback may change it
};

struct DataLabelSettings {
    bool isVisible = false;
    DataLabelAlignment labelAlignment = DataLabelAlignment::Auto;
    // Along the value direction: Near moves the label towards the base, Far away from it.
    ChartAlignment alignment = ChartAlignment::Center;
    TextStyle textStyle{10};
    QColor color;               // background; invalid: none
    bool useSeriesColor = false; // background in the point's colour
    double opacity = 1;
    QColor borderColor;
    double borderWidth = 0;
    double borderRadius = 5;
    double margin = 5;  // room between the text and its background
    QPointF offset;     // moved by this after placing, in pixels (y down)
    double angle = 0;   // degrees, clockwise
    DataLabelIntersectAction labelIntersectAction = DataLabelIntersectAction::Shift;
    bool showZeroValue = true;
    int decimalPlaces = 3;
    QString labelFormat; // "{value}" stands for the value's text
    // Rewrites a label's text before it is shown.
    std::function<void(DataLabelRenderArgs &)> onRender;
    // Draws each label itself into a box of builderSize (a template: pictures and
    // texts) in place of the text and its background.
    std::function<void(QPainter &, const QRectF &, const DataLabelRenderArgs &)> builder;
    QSizeF builderSize{50, 50};
    // A tap on a label.
    std::function<void(const DataLabelRenderArgs &)> onTap;
};

enum class ErrorBarType { Fixed, Percentage, StandardDeviation, StandardError, Custom };
enum class ErrorBarDirection { Both, Plus, Minus };
enum class ErrorBarMode { Vertical, Horizontal, Both };

enum class BoxPlotMode { Normal, Inclusive, Exclusive };

struct ConnectorLineSettings {
    double width = 1;
    QColor color; // invalid: the theme's axis line colour
    QList<qreal> dashArray;
};

} // namespace charts

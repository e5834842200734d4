#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace charts {

// One slice of a pie or doughnut, bar of a radial bar chart, or segment of a funnel or pyramid.
struct CircularPoint {
    CircularPoint() = default;
    CircularPoint(QString category, double value) : x(std::move(category)), y(value) {}

    QString x;                           // category, shown in the legend and the tooltip
    double y = 0;                        // value; not finite or negative counts as 0
    QColor color;                        // invalid: the chart palette
    QString text;                        // data label text; empty: the value
    std::optional<double> radiusPercent; // own outer radius, percent of the series radius
    std::optional<QBrush> fill;          // own fill (tiled picture and the like)
};

// A radial bar draws each point as a bar on a ring track of its own, the first point outermost.
enum class CircularKind { Pie, Doughnut, RadialBar };
enum class CornerStyle { Flat, Rounded };
enum class PointRenderMode { Segment, Gradient };
enum class LabelPosition { Inside, Outside };
enum class ConnectorType { Line, Curve };
enum class LabelCollision { None, Shift, Hide };

struct CircularDataLabels {
    bool visible = false;
    LabelPosition position = LabelPosition::Inside;
    ConnectorType connector = ConnectorType::Line;
    double connectorWidth = 1;
    QColor connectorColor;              // invalid: the slice colour
    double connectorLengthPercent = 10; // of the series radius
    double margin = 5;
    LabelCollision collision = LabelCollision::Shift;
    double fontSize = 10;
    QColor textColor; // invalid: black or white, whichever reads on the slice (inside) or the theme text
    bool useSeriesColor = false; // each label on a background of its point's colour
    // The text of a point's label; unset: its own text, or its value written shortly.
    std::function<QString(const CircularPoint &)> mapper;
};

// Settings of one pie, doughnut or radial bar series. Angles are in degrees, clockwise from
// twelve o'clock; equal start and end angles give a full circle.
struct CircularSeries {
    CircularKind kind = CircularKind::Pie;
    QString name;
    std::vector<CircularPoint> points;
    double startAngle = 0;
    double endAngle = 360;
    double radiusPercent = 80;      // of half the shorter side of the plot area
    double innerRadiusPercent = 50; // of the outer radius (doughnut only)
    bool explode = false;           // a tap pulls out the tapped slice
    bool explodeAll = false;
    int explodeIndex = -1;            // slice pulled out from the start, -1 for none
    double explodeOffsetPercent = 10; // of the series radius
    std::optional<double> groupTo;    // points whose value is at most this merge into "Others"
    QString groupName = QStringLiteral("Others");
    CornerStyle corners = CornerStyle::Flat;
    PointRenderMode renderMode = PointRenderMode::Segment;
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;
    // Without a border, a slice whose fill melts into the background gets a thin
    // darker edge; off where the border is meant to stay transparent.
    bool outlineFaintSlices = true;
    // One fill for every slice, made for the rectangle of the circle (sweep gradients).
    std::function<QBrush(const QRectF &)> shader;
    CircularDataLabels dataLabels;
    int animationMs = 1500;

    // Radial bar only. The value of a full turn (unset: the largest value); a larger
    // value runs past the turn. gapPercent of each track is left free between bars.
    std::optional<double> maximumValue;
    double gapPercent = 0;
    QColor trackColor = QColor(0xEA, 0xEC, 0xEF);
    double trackOpacity = 1;
    QColor trackBorderColor = Qt::transparent;
    double trackBorderWidth = 0;
    bool useSeriesColorForTrack = false; // the track in the bar's colour (at trackOpacity)
};

// Fractional centre of the circle inside the plot area (0.5, 0.5 is the middle).
struct CircularCentre {
    double x = 0.5;
    double y = 0.5;
};

// Parses texts such as "45%" or "53.7%" (the percent sign optional); nullopt when it is no number.
std::optional<double> parsePercent(const QString &text);

} // namespace charts

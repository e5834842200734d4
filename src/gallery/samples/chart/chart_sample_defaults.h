#pragma once

#include "charts/cartesian/cartesian_description.h"
#include "charts/cartesian/column_series.h"
#include "charts/circular/circular_types.h"
#include "charts/circular/triangular_layout.h"
#include "charts/core/chart_selection.h"
#include "charts/core/chart_text.h"
#include "charts/core/legend.h"
#include "charts/core/tooltip_behavior.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QString>

#include <memory>

class QWidget;

namespace charts {
class ChartView;
}

// The settings every gallery chart starts from; a sample changes only what its
// own sheet gives. One shared object, read-only:
//
//     const auto &look = ChartSampleDefaults::gallery();
//     look.applyTo(*chart);
//     charts::CircularSeries series = look.pieSeries();
//     chart->addBehavior(look.makeTooltip()); // only samples that show a tooltip
struct ChartSampleDefaults {
    // Series in turn (points in turn in circular, funnel and pyramid charts).
    QList<QColor> palette;
    QMarginsF margin{10, 10, 10, 10};
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;

    // Title: empty, so nothing is shown.
    QString title;
    charts::ChartAlignment titleAlignment = charts::ChartAlignment::Center;
    QColor titleBackground = Qt::transparent;
    double titleBorderWidth = 0;

    // Legend hidden; legend() holds the settings a sample gets when it shows one.
    bool legendVisible = false;
    // No tooltip; makeTooltip() is the one a sample gets when it has one.
    bool tooltipEnabled = false;
    int tooltipAnimationMs = 350;
    int tooltipDurationMs = 3000;
    int tooltipDecimals = 3;

    int animationDurationMs = 1500;
    int animationDelayMs = 0;
    double seriesBorderWidth = 2;
    double seriesOpacity = 1;
    QColor emptyPointColor = QColor::fromRgba(0xFF9E9E9E);
    double emptyPointBorderWidth = 2;
    double markerSize = 8;
    double markerBorderWidth = 2;
    bool dataLabelsVisible = false;
    double dataLabelMargin = 5;
    double plotAreaBorderWidth = 0;

    // Pie and doughnut.
    double startAngle = 0;
    double endAngle = 360;
    QString radius = QStringLiteral("80%");
    QString innerRadius = QStringLiteral("50%");
    QString explodeOffset = QStringLiteral("10%");
    // Centre of a circular chart, percent of the plot area.
    double centreX = 50;
    double centreY = 50;
    // Funnel and pyramid.
    QString height = QStringLiteral("80%");
    QString width = QStringLiteral("80%");
    QString neckHeight = QStringLiteral("20%");
    QString neckWidth = QStringLiteral("20%");
    double gapRatio = 0;

    static const ChartSampleDefaults &gallery();

    // Palette, margin and the entrance animation of a chart.
    void applyTo(charts::ChartView &chart) const;
    // The legend a sample shows: automatic position, centred, 12 x 12 icons,
    // padding 10 and 15, items that overflow scroll, a tap toggles the series.
    charts::LegendSettings legend() const;
    // legend() shown, its items wrapping onto further lines.
    charts::LegendSettings wrappingLegend() const;
    // A tooltip on a single tap: 350 ms in, 3000 ms shown, 3 decimals, with marker.
    std::shared_ptr<charts::TooltipBehavior> makeTooltip() const;
    // Selection of one point at a time: the selected point at opacity 1, the
    // others at 0.5, a second tap deselects.
    charts::SelectionSettings pointSelection() const;
    // A tooltip with an empty header and no series marker; format as
    // TooltipBehavior::format (empty: the default text).
    std::shared_ptr<charts::TooltipBehavior> makeBareTooltip(const QString &format = {}) const;
    // A full pie with the conventions (doughnut: set kind); data labels hidden.
    charts::CircularSeries pieSeries() const;
    // A radial bar series as the gallery draws them: a full turn, each bar on a
    // track of 0xFFEAECEF without border, both ends rounded; labels hidden.
    charts::CircularSeries radialBarSeries() const;
    // A funnel, or a linear pyramid, with the conventions; data labels hidden.
    charts::TriangularSeries funnelSeries() const;
    charts::TriangularSeries pyramidSeries() const;
    // Data labels as the circular, funnel and pyramid samples show them: visible,
    // inside, joined by a straight connector of width 1 when placed outside.
    charts::CircularDataLabels pointDataLabels() const;

    // Cartesian charts. A description with the conventions: empty title, the
    // legend() settings hidden, the usual x and y axes, no plot area border.
    charts::CartesianChartDescription cartesianChart() const;
    // A series of kind Series with the conventions (entrance animation, opacity,
    // empty points as grey gaps, 8 x 8 markers hidden, labels hidden).
    template <class Series> std::shared_ptr<Series> cartesianSeries(const QString &name = {}) const
    {
        auto series = std::make_shared<Series>();
        series->name = name;
        applyTo(*series);
        return series;
    }
    void applyTo(charts::CartesianSeries &series) const;
    // Cartesian data labels where a sample shows them: placed at the point
    // automatically, shifted apart when they collide, margin 5, no background.
    charts::DataLabelSettings cartesianDataLabels() const;
    // A value axis that keeps its line (width 1) with ticks of tickSize and no grid lines.
    charts::ChartAxis lineValueAxis(double tickSize = 0) const;
    // Columns or bars over a grey track (0xFFC6C9CF, border of width 1 in
    // trackBorder, no padding) across the whole value range, every corner rounded by 15.
    void showTrack(charts::ColumnSeries &series, const QColor &trackBorder = Qt::transparent) const;
    // The value axis of the animated samples: fixed from minimum to maximum, no
    // axis line, ticks 5 long and 1 wide but transparent.
    charts::ChartAxis fixedValueAxis(double minimum, double maximum) const;
    // A tooltip as makeTooltip() whose text follows format: "point.size" stands
    // for the bubble size of the point (read from series), beside the usual
    // "point.x", "point.y" and "series.name". Empty header, no marker.
    std::shared_ptr<charts::TooltipBehavior>
    makeBubbleTooltip(const QString &format, std::vector<std::shared_ptr<const charts::CartesianSeries>> series) const;

    // A new chart of kind Chart with applyTo done.
    template <class Chart> Chart *newChart() const
    {
        auto *chart = new Chart;
        applyTo(*chart);
        return chart;
    }
};

namespace sample_layout {

// content in a new frame with free space of inset pixels below it (none at
// the sides or top), as samples leave room under their charts.
QWidget *withSpaceBelow(QWidget *content, int inset);

} // namespace sample_layout

#pragma once

#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/cartesian_description.h"
#include "charts/cartesian/trackball_behavior.h"
#include "charts/core/tooltip_behavior.h"

#include <QDate>
#include <QLinearGradient>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

// The gallery conventions of the cartesian samples, on top of ChartSampleDefaults:
//
//     auto d = cartesian_sample::description(charts::AxisKind::Numeric);
//     auto line = cartesian_sample::series<charts::LineSeries>("Germany");
//     line->data = cartesian_sample::numbers({2005, 2006}, {21, 24});
//     d.series = {line};
//     return cartesian_sample::newChart(std::move(d), look.makeTooltip());
namespace cartesian_sample {

// Series data from columns.
charts::SeriesData numbers(const std::vector<double> &x, const std::vector<double> &y);

// Empty title, the gallery legend hidden, the usual x axis (of xKind) and the
// usual y axis (of yKind), plot area border width 0, series side by side.
charts::CartesianChartDescription description(charts::AxisKind xKind = charts::AxisKind::Category,
                                              charts::AxisKind yKind = charts::AxisKind::Numeric);

// A value axis without its line whose major ticks keep their length 5 and width 1
// but are transparent.
charts::ChartAxis valueAxisWithClearTicks(charts::AxisKind kind = charts::AxisKind::Numeric);

// The series conventions: shown on first show over 1500 ms, line width 2,
// opacity 1, a transparent border of width 2, markers hidden (8 x 8 circles with
// border 2 once shown), empty points left as grey gaps, data labels hidden.
void applySeriesConventions(charts::CartesianSeries &series);
template <class Series> std::shared_ptr<Series> series(const QString &name = {})
{
    auto made = std::make_shared<Series>();
    applySeriesConventions(*made);
    made->name = name;
    return made;
}
// Columns and bars as the stacked and waterfall samples draw them: 0.7 of their
// category, no spacing, square corners, no border.
void squareColumns(charts::ColumnSeries &series);
// A filled series with its own fill and a border of width in border.
void fillAndBorder(charts::CartesianSeries &series, QRgb fill, QRgb border, double width);
// One series of kind Series per column over the same numeric x, named in turn;
// shape changes each.
template <class Series>
charts::SeriesList seriesPerColumn(const std::vector<double> &x, const QStringList &names,
                                   const std::vector<std::vector<double>> &columns,
                                   const std::function<void(Series &)> &shape = {})
{
    charts::SeriesList list;
    for (int s = 0; s < names.size() && s < int(columns.size()); ++s) {
        auto made = series<Series>(names[s]);
        made->data = numbers(x, columns[size_t(s)]);
        if (shape)
            shape(*made);
        list.push_back(made);
    }
    return list;
}
// The conventional markers, shown.
charts::MarkerSettings shownMarkers();

// A new chart with the gallery's palette, margin and animation and the given
// behaviours.
charts::CartesianChart *newChart(charts::CartesianChartDescription description,
                                 std::vector<std::shared_ptr<charts::ChartBehavior>> behaviors = {});
// The chart an animated sample keeps: made on the first call, later given the new
// description so that its series move from their previous values to the new ones.
charts::CartesianChart *keepChart(QPointer<charts::CartesianChart> &chart,
                                  charts::CartesianChartDescription description);
// The gallery tooltip with an empty header (no header line) and no series marker.
std::shared_ptr<charts::TooltipBehavior> makeBareTooltip();
// A trackball on the nearest point with the gallery's tooltip settings.
std::shared_ptr<charts::TrackballBehavior> makeTrackball();

// A linear gradient from start to end (fractions of the rectangle it is given)
// through (stop, colour) pairs; two equal stops make a hard edge between bands.
QLinearGradient bandGradient(const QRectF &rect, QPointF start, QPointF end,
                             const std::vector<std::pair<double, QRgb>> &stops);

charts::SeriesData categories(const QStringList &x, const std::vector<double> &y);
charts::SeriesData dates(const std::vector<QDate> &x, const std::vector<double> &y);
// An axis value of a date (midnight, wall-clock).
double dateValue(QDate date);

// The date of year, month and day counted on past the ends of months and years:
// month 0 is December of the year before, day 0 the last day of the month before
// ((2000, 2, 0) is 31 January 2000, (2000, 101, 99) is 7 August 2008).
QDate overflowingDate(int year, int month, int day);
// The axis value of a wall-clock time whose hour, minute, second and millisecond
// count on past their ends: hour 24 is 00 of the next day ((2015, 1, 1, 24, 59) is
// 2 January 2015, 00:59).
double overflowingTime(int year, int month, int day, int hour, int minute = 0, int second = 0, int ms = 0);

} // namespace cartesian_sample

/*
 * Supplies what the cartesian samples have in common: a chart description and series settings
 * taken from the gallery defaults, ready-made tooltips and trackballs, and small converters for
 * data and dates. A sample usually takes a description, changes it, adds series and ends with
 * newChart, which creates the chart and attaches the behaviors. The defaults are meant to be
 * applied first and overridden afterwards, since these functions assign their settings without
 * looking at earlier values.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"

#include "gallery/samples/chart/chart_sample_defaults.h"

#include <QDateTime>

#include <algorithm>

namespace cartesian_sample {

charts::CartesianChartDescription description(charts::AxisKind xKind, charts::AxisKind yKind)
{
    const auto &look = ChartSampleDefaults::gallery();
    charts::CartesianChartDescription d;
    d.title = look.title;
    d.titleAlignment = look.titleAlignment;
    d.legend = look.legend();
    d.primaryXAxis = charts::ChartAxis::usualX(xKind);
    d.primaryYAxis = charts::ChartAxis::usualY(yKind);
    d.plotAreaBorderWidth = look.plotAreaBorderWidth;
    d.enableSideBySideSeriesPlacement = true;
    d.isTransposed = false;
    d.enableAxisAnimation = false;
    return d;
}

charts::ChartAxis valueAxisWithClearTicks(charts::AxisKind kind)
{
    charts::ChartAxis axis = charts::ChartAxis::usualY(kind);
    axis.majorTickSize = 5;
    axis.majorTickWidth = 1;
    // Transparent rather than zero-sized: the ticks keep their length of 5 but cannot be seen.
    axis.majorTickColor = Qt::transparent;
    return axis;
}

// Overwrites the listed settings whatever they held before, so a sample's own changes must come
// after this call.
void applySeriesConventions(charts::CartesianSeries &series)
{
    const auto &look = ChartSampleDefaults::gallery();
    series.animationDuration = look.animationDurationMs;
    series.width = look.seriesBorderWidth;
    series.opacity = look.seriesOpacity;
    series.borderColor = Qt::transparent;
    series.borderWidth = look.seriesBorderWidth;
    // Shape and size are filled in even though the markers start hidden. A sample can therefore
    // show the usual markers by setting isVisible alone.
    series.markerSettings = shownMarkers();
    series.markerSettings.isVisible = false;
    series.emptyPointSettings.mode = charts::EmptyPointMode::Gap;
    series.emptyPointSettings.color = look.emptyPointColor;
    series.emptyPointSettings.borderColor = Qt::transparent;
    series.emptyPointSettings.borderWidth = look.emptyPointBorderWidth;
    series.dataLabelSettings.isVisible = look.dataLabelsVisible;
    series.dataLabelSettings.margin = look.dataLabelMargin;
    series.sortingOrder = charts::SortingOrder::None;
}

void squareColumns(charts::ColumnSeries &series)
{
    series.columnWidth = 0.7;
    series.spacing = 0;
    series.borderRadius = 0;
    // Also cancels the border width from applySeriesConventions, so it must be called after that
    // function.
    series.borderWidth = 0;
}

void fillAndBorder(charts::CartesianSeries &series, QRgb fill, QRgb border, double width)
{
    series.color = QColor::fromRgba(fill);
    series.borderColor = QColor::fromRgba(border);
    series.borderWidth = width;
}

charts::MarkerSettings shownMarkers()
{
    const auto &look = ChartSampleDefaults::gallery();
    charts::MarkerSettings markers;
    markers.isVisible = true;
    markers.shape = charts::MarkerShape::Circle;
    markers.width = look.markerSize;
    markers.height = look.markerSize;
    markers.borderWidth = look.markerBorderWidth;
    return markers;
}

// The list is taken by value, so moving its pointers into the chart leaves the ones a sample state
// holds intact. That is how one tooltip can serve several builds.
charts::CartesianChart *newChart(charts::CartesianChartDescription description,
                                 std::vector<std::shared_ptr<charts::ChartBehavior>> behaviors)
{
    auto *chart = ChartSampleDefaults::gallery().newChart<charts::CartesianChart>();
    chart->setDescription(std::move(description));
    for (auto &behavior : behaviors)
        chart->addBehavior(std::move(behavior));
    return chart;
}

charts::CartesianChart *keepChart(QPointer<charts::CartesianChart> &chart,
                                  charts::CartesianChartDescription description)
{
    // A QPointer turns null when its chart is destroyed, so a deleted chart leads to a new one
    // instead of a dangling pointer. An existing chart keeps its identity and behaviors and just
    // gets the new description.
    if (chart) {
        chart->setDescription(std::move(description));
        return chart;
    }
    chart = newChart(std::move(description));
    return chart;
}

std::shared_ptr<charts::TooltipBehavior> makeBareTooltip()
{
    auto tooltip = ChartSampleDefaults::gallery().makeTooltip();
    tooltip->header = QString();
    tooltip->canShowMarker = false;
    return tooltip;
}

std::shared_ptr<charts::TrackballBehavior> makeTrackball()
{
    const auto &look = ChartSampleDefaults::gallery();
    auto trackball = std::make_shared<charts::TrackballBehavior>();
    trackball->tooltipDisplayMode = charts::TrackballDisplayMode::NearestPoint;
    trackball->decimalPlaces = look.tooltipDecimals;
    return trackball;
}

QLinearGradient bandGradient(const QRectF &rect, QPointF start, QPointF end,
                             const std::vector<std::pair<double, QRgb>> &stops)
{
    // Start and end are fractions of the rectangle: (0, 0) is its top left and (1, 1) its bottom
    // right corner. With left 10 and width 200, x = 0.5 lands at 110.
    const auto at = [&rect](QPointF f) {
        return QPointF(rect.left() + f.x() * rect.width(), rect.top() + f.y() * rect.height());
    };
    QLinearGradient gradient(at(start), at(end));
    // A gradient keeps one colour per stop: the second of two equal stops is
    // nudged on by a millionth so both colours stay and meet at a hard edge.
    double previous = -1;
    for (const auto &[stop, rgba] : stops) {
        // Stops 0, 0.5, 0.5, 1 become 0, 0.5, 0.500001, 1. A stop smaller than its predecessor is
        // also moved to just behind it, so the list should ascend. Starting from -1 lets a first
        // stop of 0 through unchanged.
        const double position = std::clamp(stop <= previous ? previous + 1e-6 : stop, 0.0, 1.0);
        gradient.setColorAt(position, QColor::fromRgba(rgba));
        previous = position;
    }
    return gradient;
}

// Copies both lists as they are. Unlike the function of this name in sample_data it does not
// adjust lengths, so the caller must supply one y per x.
charts::SeriesData numbers(const std::vector<double> &x, const std::vector<double> &y)
{
    charts::SeriesData data;
    data.x = x;
    data.y = y;
    return data;
}

charts::SeriesData categories(const QStringList &x, const std::vector<double> &y)
{
    charts::SeriesData data;
    data.categories = x;
    data.y = y;
    return data;
}

// Midnight is in local time, as QDateTime assumes when no zone is given.
double dateValue(QDate date)
{
    return charts::SeriesData::fromDateTime(QDateTime(date, QTime(0, 0)));
}

charts::SeriesData dates(const std::vector<QDate> &x, const std::vector<double> &y)
{
    charts::SeriesData data;
    for (const QDate &date : x)
        data.x.push_back(dateValue(date));
    data.y = y;
    return data;
}

double overflowingTime(int year, int month, int day, int hour, int minute, int second, int ms)
{
    // QTime refuses hour 24; counted from midnight the time simply runs on.
    const QDateTime midnight(QDate(year, month, day), QTime(0, 0));
    // Widened to 64 bits before multiplying, since 600 hours in milliseconds already exceed a
    // 32-bit int. Hour 24 gives 86400000, the length of a full day, and so normally the next
    // midnight.
    const qint64 offset = ((qint64(hour) * 60 + minute) * 60 + second) * 1000 + ms;
    return charts::SeriesData::fromDateTime(midnight.addMSecs(offset));
}

QDate overflowingDate(int year, int month, int day)
{
    // Months from 0 upwards, carried into the year with floor division.
    const int months = month - 1;
    // Integer division in C++ rounds towards zero, so negative months need their own branch to
    // round down. Month 0 gives months -1 and carry -1, which is December of the year before;
    // month 14 gives carry 1 and February of the next year.
    const int carry = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int inYear = months - carry * 12;
    // Counting days from the first of the month lets any day number run over: 31 February 2018
    // becomes 3 March, and day 0 is the last day of the month before.
    return QDate(year + carry, inYear + 1, 1).addDays(day - 1);
}

} // namespace cartesian_sample

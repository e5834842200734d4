/*
 * Builds a page of six cartesian charts that demonstrate zooming, panning, selection, trackball,
 * crosshair and live data, and registers it under a title. Each builder fills a description, hands
 * it to a shared styling helper and then attaches behaviours to the returned chart. Effects that
 * depend on the plot area wait for a single-shot timer, because a chart still being built has no
 * final geometry. Those timers take the chart as context object, so they do not fire once it is
 * destroyed, and the shared pointers they capture keep the behaviours alive until they run.
 */
#include "demo_pages.h"

#include "charts/cartesian/area_series.h"
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/series_controller.h"
#include "charts/cartesian/trackball_behavior.h"
#include "charts/cartesian/zoom_pan_behavior.h"
#include "charts/core/tooltip_behavior.h"

#include <QDate>
#include <QGridLayout>
#include <QTimer>
#include <QWidget>

#include <cmath>

using namespace charts;

namespace {

// A fixed walk so every run shows the same lines.
std::vector<double> walk(int count, double start, quint32 seed)
{
    std::vector<double> values;
    double v = start;
    for (int i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so the overflow is well defined and the sequence
        // depends on the seed alone.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits become a fraction in [0, 1), which makes each step fall in [-1, 1).
        // The step comes before the store, so start itself is not in the result.
        v += (double(seed >> 8) / double(1u << 24) - 0.5) * 2;
        values.push_back(v);
    }
    return values;
}

CartesianChart *styled(const chart_demo::DemoStyle &style, CartesianChartDescription d, const QString &title)
{
    auto *chart = new CartesianChart;
    chart->setTheme(style.dark ? ChartTheme::dark() : ChartTheme::light());
    chart->setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    chart->setMinimumSize(300, 240);
    // d is a by-value copy, so setting the title here leaves the caller's description as it was.
    d.title = title;
    chart->setDescription(d);
    return chart;
}

// Monthly values over years: the wheel zooms the time axis only, a drag pans it.
CartesianChart *monthlyZoom(const chart_demo::DemoStyle &style)
{
    CartesianChartDescription d;
    d.primaryXAxis = ChartAxis::usualX(AxisKind::DateTime);
    auto area = std::make_shared<AreaSeries>();
    area->color = QColor(0x00, 0x96, 0x88);
    const auto values = walk(326, 78, 1950);
    for (int i = 0; i < 326; ++i) {
        // Months are added to the fixed first date, not to the previous one. Qt clamps a missing
        // day, so i = 1 gives 30 April, yet i = 2 is 31 May again; stepping from date to date
        // would stay on the 30th or lower.
        area->data.x.push_back(SeriesData::fromDateTime(QDate(1950, 3, 31).addMonths(i).startOfDay()));
        area->data.y.push_back(values[i]);
    }
    d.series.push_back(area);
    auto *chart = styled(style, d, QStringLiteral("Wheel zoom along x, drag to pan"));
    auto zoom = std::make_shared<ZoomPanBehavior>();
    zoom->enablePinching = true;
    zoom->enablePanning = true;
    zoom->zoomMode = ZoomMode::X;
    chart->addBehavior(zoom);
    QTimer::singleShot(1000, chart, [chart] { chart->setAxisZoom(0, {0.3, 0.4}); });
    return chart;
}

// Press, hold and drag a rectangle; double click zooms in further.
CartesianChart *rectangleZoom(const chart_demo::DemoStyle &style)
{
    CartesianChartDescription d;
    d.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    auto line = std::make_shared<LineSeries>();
    const auto values = walk(45, 40, 45);
    for (int i = 0; i < 45; ++i) {
        // Evenly spaced fractional x values from 1.5 up to 1.5 + 44 * 1.45 = 65.3.
        line->data.x.push_back(1.5 + i * 1.45);
        line->data.y.push_back(values[i]);
    }
    d.series.push_back(line);
    auto *chart = styled(style, d, QStringLiteral("Rectangle and double-click zoom"));
    auto zoom = std::make_shared<ZoomPanBehavior>();
    zoom->enablePinching = true;
    zoom->enableDoubleTapZooming = true;
    zoom->enableSelectionZooming = true;
    zoom->enablePanning = true;
    chart->addBehavior(zoom);
    QTimer::singleShot(1000, chart, [chart, zoom] {
        // The plot area is read when the timer fires, not when the chart is built, so the
        // rectangle follows the size the layout gave the chart. A 500 by 300 plot yields a 250 by
        // 180 rectangle, 100 right of and 30 below its corner.
        const QRectF plot = chart->plotArea();
        zoom->zoomToRect(*chart, QRectF(plot.left() + plot.width() * 0.2, plot.top() + plot.height() * 0.1,
                                        plot.width() * 0.5, plot.height() * 0.6));
    });
    return chart;
}

CartesianChart *selection(const chart_demo::DemoStyle &style)
{
    CartesianChartDescription d;
    const QStringList countries{"CHN", "USA", "IDN", "JAP", "BRZ"};
    for (const auto &y :
         std::vector<std::vector<double>>{{17, 19, 29, 13, 24}, {54, 67, 65, 61, 68}, {9, 14, 6, 26, 8}}) {
        auto s = std::make_shared<ColumnSeries>();
        // Every series gets the same five categories, and each list of values must have one entry
        // per category.
        s->data.categories = countries;
        s->data.y = y;
        d.series.push_back(s);
    }
    auto *chart = styled(style, d, QStringLiteral("Tap a column to select it"));
    SelectionSettings settings;
    settings.enable = true;
    chart->setSelection(settings);
    // The selection settings are in place before this call. Both indices have to stay within the
    // three series of five points built above.
    chart->selectDataPoints(2, 1);
    return chart;
}

CartesianChartDescription threeLines()
{
    CartesianChartDescription d;
    d.primaryXAxis = ChartAxis::usualX(AxisKind::DateTime);
    d.legend.visible = true;
    d.legend.position = LegendPosition::Bottom;
    const QStringList names{"Sara", "Omar", "Layla"};
    for (int s = 0; s < 3; ++s) {
        auto line = std::make_shared<LineSeries>();
        line->name = names[s];
        line->markerSettings.isVisible = true;
        // The starts 20, 40 and 60 keep the lines apart: 13 steps of at most 1 cannot move a line
        // further than 13 from its start. A different seed gives each line its own shape.
        const auto values = walk(13, 20 + 20 * s, 7 + s);
        for (int i = 0; i < 13; ++i) {
            line->data.x.push_back(
                SeriesData::fromDateTime(QDate(2000, 2, 11).addMonths(7 * i).startOfDay()));
            line->data.y.push_back(values[i]);
        }
        d.series.push_back(line);
    }
    return d;
}

CartesianChart *trackball(const chart_demo::DemoStyle &style)
{
    auto *chart = styled(style, threeLines(), QStringLiteral("Trackball, grouped"));
    auto trackball = std::make_shared<TrackballBehavior>();
    trackball->tooltipDisplayMode = TrackballDisplayMode::GroupAllPoints;
    chart->addBehavior(trackball);
    // Animations are finished first so that the trackball is placed over points in their final
    // position. It is told to stay visible just before it is shown, so that it does not depend on
    // a pointer being there.
    QTimer::singleShot(1500, chart, [chart, trackball] {
        trackball->shouldAlwaysShow = true;
        chart->finishAnimations();
        trackball->showAt(*chart, chart->plotArea().center());
    });
    return chart;
}

CartesianChart *crosshair(const chart_demo::DemoStyle &style)
{
    CartesianChartDescription d = threeLines();
    // The description is a fresh value from threeLines(), so hiding the legend here does not touch
    // the trackball chart.
    d.legend.visible = false;
    auto *chart = styled(style, d, QStringLiteral("Crosshair"));
    auto crosshair = std::make_shared<CrosshairBehavior>();
    crosshair->shouldAlwaysShow = true;
    chart->addBehavior(crosshair);
    QTimer::singleShot(1500, chart, [chart, crosshair] {
        chart->finishAnimations();
        const QRectF plot = chart->plotArea();
        // The point lies 60% across and 40% down the plot, so it scales with the chart's size.
        crosshair->showAt(*chart, plot.topLeft() + QPointF(plot.width() * 0.6, plot.height() * 0.4));
    });
    return chart;
}

// A point a tick, the last 40 in view; older ones are a drag away.
CartesianChart *liveLine(const chart_demo::DemoStyle &style)
{
    CartesianChartDescription d;
    d.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    d.primaryXAxis.rangePadding = RangePadding::None;
    auto line = std::make_shared<LineSeries>();
    line->animationDuration = 0;
    d.series.push_back(line);
    auto *chart = styled(style, d, QStringLiteral("Live data, auto-scrolling"));
    chart->setAutoScrolling(0, 40);
    auto zoom = std::make_shared<ZoomPanBehavior>();
    zoom->enablePanning = true;
    zoom->zoomMode = ZoomMode::X;
    chart->addBehavior(zoom);
    chart->addBehavior(std::make_shared<TooltipBehavior>());
    // The points and the controller are shared because the lambda outlives this function: the
    // timer connection holds a copy of it.
    auto points = std::make_shared<std::vector<ChartPoint>>();
    // Refers to the series by its index, so the description with that series must already be set
    // on the chart.
    auto controller = std::make_shared<SeriesController>(chart, 0);
    auto *timer = new QTimer(chart);
    const auto addPoint = [points, controller] {
        // The current size serves as both the new x value and the new point's index. The two agree
        // only while points are appended and none is removed from the front.
        const int next = int(points->size());
        // A sine wave between 20 and 80 plus a sawtooth of 0 to 6. For next = 10 it is 50 + 30 *
        // sin(1.5) + 3, about 82.9.
        points->push_back({QVariant(next), 50 + 30 * std::sin(next * 0.15) + (next % 7)});
        controller->updateDataSource(*points, {next});
    };
    QObject::connect(timer, &QTimer::timeout, chart, addPoint);
    // Starts with 80 points, twice the 40 kept in view, so there is something to drag back to at
    // once.
    for (int i = 0; i < 80; ++i)
        addPoint();
    timer->start(100);
    return chart;
}

QWidget *buildInteractionPage(const chart_demo::DemoStyle &style)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // The grid is installed on the page, so adding a chart makes the page its parent and owner.
    grid->addWidget(monthlyZoom(style), 0, 0);
    grid->addWidget(rectangleZoom(style), 0, 1);
    grid->addWidget(selection(style), 0, 2);
    grid->addWidget(trackball(style), 1, 0);
    grid->addWidget(crosshair(style), 1, 1);
    grid->addWidget(liveLine(style), 1, 2);
    return page;
}

// Constructed during static initialisation, before main() has created the QApplication. That is
// why it is given the function and not a finished page: widgets cannot exist that early.
const chart_demo::DemoPageRegistration registration(QStringLiteral("Interaction"), buildInteractionPage);

} // namespace

/*
 * Shows a set of lines to which floating buttons add a random line or from which they take the
 * last. The list of series is the state that matters: a press changes it inside setState, and
 * build hands the whole list to the chart. Series objects are kept from build to build, so lines
 * that stay are the same objects with the same points.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/floating_buttons.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/real_time_samples.h"
#include "gallery/samples/sample_random.h"

#include <QPointer>
#include <QToolButton>

namespace add_remove_series {

constexpr QRgb kButtonColour = 0xFF0074E3;

// Used for the starting lines and the added ones alike, so they share width and animation time.
std::shared_ptr<charts::LineSeries> lineOver(const std::vector<charts::ChartPoint> &points)
{
    auto line = cartesian_sample::series<charts::LineSeries>();
    line->data.setPoints(points);
    line->width = 2;
    line->animationDuration = 1500;
    return line;
}

// Series come and go between builds; each takes the palette colour of its place.
class _LiveVerticalState : public CartesianSampleState {
public:
    void initState() override
    {
        const int first[] = {10, 13, 20, 10, 32, 19};
        const int second[] = {22, 22, 53, 28, 39, 48};
        std::vector<charts::ChartPoint> other;
        for (int x = 0; x < 6; ++x) {
            chartData.push_back({QVariant(x), double(first[x])});
            other.push_back({QVariant(x), double(second[x])});
        }
        // From here on the drawing reads only this list; changing chartData later would not alter
        // the first line.
        series = {lineOver(chartData), lineOver(other)};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        // Each change glides from the lines on screen to the new ones (1500 ms).
        charts::CartesianChart *shown = showChart(getAddRemoveSeriesChart());
        // Only the first build, or one after the frame was deleted, makes the buttons; other
        // builds just pass the chart to setBody.
        if (!_screen) {
            _screen = new FloatingButtonsFrame(QMargins(5, 0, 5, 45));
            const QColor colour = QColor::fromRgba(kButtonColour);
            _screen->addButton(floatingButton(QStringLiteral("removeSeriesButton"),
                                              QStringLiteral("Remove series"), FloatingGlyph::RemoveCircle,
                                              50, colour, [this] { setState([this] { _removeSeries(); }); }),
                               QSize(45, 50));
            // The change runs inside setState so that a rebuild follows it; changing the list
            // alone would leave the old lines on screen.
            _screen->addButton(floatingButton(QStringLiteral("addSeriesButton"), QStringLiteral("Add series"),
                                              FloatingGlyph::AddCircle, 50, colour,
                                              [this] { setState([this] { _addSeries(); }); }),
                               QSize(45, 50));
        }
        _screen->setBody(shown);
        return _screen;
    }
    void dispose() override
    {
        chartData.clear();
        series.clear();
        SampleViewState::dispose();
    }

private:
    // Makes seven points, x from 0 to 6, one more than the starting lines have. With two lines
    // present the new one is named "2". Since removal takes only the last line, a name is free
    // again by the time it is reused: remove "2", add another, and that one is "2" too.
    void _addSeries()
    {
        std::vector<charts::ChartPoint> points;
        for (int x = 0; x <= 6; ++x)
            points.push_back({QVariant(x), double(10 + SampleRandom::nextInt(40))});
        auto line = lineOver(points);
        // The view key: the number of series before this one.
        line->name = QString::number(series.size());
        series.push_back(line);
    }
    // May go down to no lines at all, and a further press then does nothing. A line added after
    // that is named "0".
    void _removeSeries()
    {
        if (!series.empty())
            series.pop_back();
    }
    charts::CartesianChartDescription getAddRemoveSeriesChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        // Copies the list of pointers, not the lines, so the description refers to the same series
        // objects this state holds.
        chart.series = series;
        return chart;
    }

    std::vector<charts::ChartPoint> chartData;
    charts::SeriesList series;
    QPointer<FloatingButtonsFrame> _screen;
};

} // namespace add_remove_series

std::unique_ptr<ViewState> AddSeries::createState() const
{
    return std::make_unique<add_remove_series::_LiveVerticalState>();
}

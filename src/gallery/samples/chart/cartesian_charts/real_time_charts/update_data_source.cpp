/*
 * Shows five columns whose heights a floating button redraws at random. The button's action
 * replaces chartData inside setState; the build that follows makes a new description from it and
 * hands the chart to a frame that stays the same from build to build. The frame holds the button,
 * so the button is set up together with the frame and not on each build.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/floating_buttons.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/real_time_samples.h"
#include "gallery/samples/sample_random.h"

#include <QPointer>
#include <QToolButton>

namespace update_data_source {

constexpr QRgb kButtonColour = 0xFF0074E3;

class _LiveVerticalState : public CartesianSampleState {
public:
    void initState() override
    {
        const int y[] = {30, 13, 80, 30, 72};
        // x runs 1, 3, 5, 7, 9, the same places _getChartData fills, so a refresh changes the
        // heights and moves no column.
        for (int i = 0; i < 5; ++i)
            chartData.push_back({QVariant(1 + 2 * i), double(y[i])});
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        // A refresh grows the columns from their old heights to the new ones (1500 ms).
        charts::CartesianChart *shown = showChart(_buildUpdateDataSourceChart());
        // Later builds reuse the frame and its button. The QPointer turns null if the frame is
        // deleted, and a build after that would make a new one.
        if (!_screen) {
            _screen = new FloatingButtonsFrame(QMargins(5, 15, 5, 60));
            _screen->addButton(floatingActionButton(QStringLiteral("refreshButton"),
                                                    QStringLiteral("Refresh"), FloatingGlyph::Refresh, 56,
                                                    QColor::fromRgba(kButtonColour),
                                                    [this] {
                                                        setState([this] {
                                                            // _getChartData appends, so without this the five
                                                            // old points would stay and a refresh would leave
                                                            // ten.
                                                            chartData.clear();
                                                            _getChartData();
                                                        });
                                                    }),
                               QSize(56, 56));
        }
        _screen->setBody(shown);
        return _screen;
    }

private:
    void _getChartData()
    {
        for (int x : {1, 3, 5, 7, 9})
            chartData.push_back({QVariant(x), double(_getRandomInt())});
    }
    // Every refresh draws from the one generator of the gallery's samples.
    static int _getRandomInt() { return 10 + SampleRandom::nextInt(90); }

    charts::CartesianChartDescription _buildUpdateDataSourceChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Numeric);
        // A step of 1 while the columns stand on odd values, so every second step has no column.
        chart.primaryXAxis.interval = 1;
        chart.primaryXAxis.minimum = 0;
        chart.primaryYAxis.rangePadding = charts::RangePadding::Additional;
        chart.primaryYAxis.minorGridWidth = 0;
        chart.series = _getUpdateDataSourceSeries();
        return chart;
    }
    charts::SeriesList _getUpdateDataSourceSeries() const
    {
        auto columns = cartesian_sample::series<charts::ColumnSeries>();
        columns->data.setPoints(chartData);
        columns->dataLabelSettings.isVisible = true;
        columns->animationDuration = 1500;
        return {columns};
    }

    std::vector<charts::ChartPoint> chartData;
    // Watches the frame without owning it: deleting this state does not by itself delete the
    // widget.
    QPointer<FloatingButtonsFrame> _screen;
};

} // namespace update_data_source

std::unique_ptr<ViewState> UpdateDataSource::createState() const
{
    return std::make_unique<update_data_source::_LiveVerticalState>();
}

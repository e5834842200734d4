/*
 * Builds a funnel chart with its labels outside the segments and a setting for what happens when
 * labels collide. initState() prepares the state's label settings, build() turns them into a new
 * chart and series, and dispose() empties the lists before the base class finishes its own
 * clean-up.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/funnel_charts/funnel_charts.h"

#include "charts/circular/triangular_chart.h"

#include <QStringList>

namespace {

class _FunnelSmartLabelState : public SampleViewState {
public:
    void initState() override
    {
        // _getFunnelSeries() reads this on each build, so a changed value takes effect only when
        // the chart is built again.
        _intersectAction = charts::LabelCollision::Shift;
        _overflowMode = QStringLiteral("none");
        _labelPositions = {QStringLiteral("inside"), QStringLiteral("outside")};
        _intersectActions = {QStringLiteral("shift"), QStringLiteral("none"), QStringLiteral("hide")};
        _overflowModes = {QStringLiteral("shift"), QStringLiteral("none"), QStringLiteral("hide"),
                          QStringLiteral("trim")};
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildFunnelSmartLabelChart(); }

    void dispose() override
    {
        _labelPositions.clear();
        _intersectActions.clear();
        _overflowModes.clear();
        SampleViewState::dispose();
    }

private:
    charts::TriangularChart *_buildFunnelSmartLabelChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::TriangularChart>();
        chart->addBehavior(look.makeTooltip());
        chart->setSeries(_getFunnelSeries());
        return chart;
    }

    // Not static, because the collision setting comes from the state.
    charts::TriangularSeries _getFunnelSeries() const
    {
        charts::TriangularSeries series = ChartSampleDefaults::gallery().funnelSeries();
        // Overrides the width that came with the shared funnel defaults; the other defaults stay
        // as they are.
        series.widthPercent = 60;
        series.points = {{QStringLiteral("Finals"), 2},          {QStringLiteral("Semifinals"), 4},
                         {QStringLiteral("Quarter finals"), 8},  {QStringLiteral("League matches"), 16},
                         {QStringLiteral("Participated"), 32},   {QStringLiteral("Eligible"), 36},
                         {QStringLiteral("Applicants"), 40}};
        // Assigns the whole group of label settings, so the position, colour and collision changes
        // must come after it or they would be overwritten.
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        series.dataLabels.useSeriesColor = true;
        // A label that does not fit is left as it is ("none"): outside labels
        // never need trimming.
        series.dataLabels.collision = _intersectAction;
        return series;
    }

    charts::LabelCollision _intersectAction = charts::LabelCollision::Shift;
    QString _overflowMode;
    QStringList _labelPositions;
    QStringList _intersectActions;
    QStringList _overflowModes;
};

} // namespace

std::unique_ptr<ViewState> FunnelSmartLabels::createState() const
{
    return std::make_unique<_FunnelSmartLabelState>();
}

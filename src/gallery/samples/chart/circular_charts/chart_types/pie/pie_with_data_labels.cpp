/*
 * Draws a pie of seven budget items whose names stand outside on curved connectors, with the share
 * shown in the tooltip. initState() makes and formats the tooltip, and build() attaches that same
 * object to each new chart. The points and label settings are fixed and are assembled anew at
 * every build.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/pie/pie_samples.h"

#include "charts/circular/circular_chart.h"

#include <QStringList>

namespace {

class _PieDataLabelsState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        // Set before build() hands the tooltip to a chart. The percent sign is plain text after
        // the value, which holds because the seven values sum to 100; "Food" would read "Food :
        // 23%".
        _tooltipBehavior->format = QStringLiteral("point.x : point.y%");
        _labelPosition = {QStringLiteral("outside"), QStringLiteral("inside")};
        _connectorLineType = {QStringLiteral("curve"), QStringLiteral("line")};
        _labelIntersectAction = {QStringLiteral("shift"), QStringLiteral("none"), QStringLiteral("hide"),
                                 QStringLiteral("trim")};
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildSmartLabelPieChart(); }

    void dispose() override
    {
        _labelPosition.clear();
        _connectorLineType.clear();
        _labelIntersectAction.clear();
        SampleViewState::dispose();
    }

private:
    charts::CircularChart *_buildSmartLabelPieChart()
    {
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        chart->addBehavior(_tooltipBehavior);
        chart->setSeries(_gettSmartLabelPieSeries());
        return chart;
    }

    // Slices of 0 ("Loan due", "Movies") get no label.
    static charts::CircularSeries _gettSmartLabelPieSeries()
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        // The small radius leaves room around the pie for the names and their connectors.
        series.radiusPercent = 55;
        series.points = {{QStringLiteral("Food"), 23},   {QStringLiteral("Loan due"), 0},
                         {QStringLiteral("Medical"), 23}, {QStringLiteral("Movies"), 0},
                         {QStringLiteral("Travel"), 32}, {QStringLiteral("Savings"), 7},
                         {QStringLiteral("Others"), 15}};
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        series.dataLabels.connector = charts::ConnectorType::Curve;
        // Turns off collision handling, so labels are not rearranged when they meet; longer names
        // or more slices need a look at the result.
        series.dataLabels.collision = charts::LabelCollision::None;
        series.dataLabels.mapper = [](const charts::CircularPoint &point) { return point.x; };
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
    QStringList _labelPosition;
    QStringList _connectorLineType;
    QStringList _labelIntersectAction;
};

} // namespace

std::unique_ptr<ViewState> PieDataLabels::createState() const
{
    return std::make_unique<_PieDataLabelsState>();
}

/*
 * Builds a pie of nineteen countries whose labels stand outside the slices and are set to shift
 * when they collide. initState() makes the tooltip and picks the collision mode, and build() hands
 * both to a new chart, so initState() has to come first. The series starts from the gallery's
 * defaults and then overrides what this sample needs.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/pie/pie_samples.h"

#include "charts/circular/circular_chart.h"
#include "charts/circular/circular_label_layout.h"

#include <QStringList>

namespace {

class _PieSmartDataLabelsState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        _tooltipBehavior->header = QString();
        _labelIntersectAction = charts::LabelCollision::Shift;
        _labelIntersectActionList = {QStringLiteral("shift"), QStringLiteral("hide"), QStringLiteral("none")};
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildSmartLabelPieChart(); }

    void dispose() override
    {
        _labelIntersectActionList.clear();
        SampleViewState::dispose();
    }

private:
    charts::CircularChart *_buildSmartLabelPieChart()
    {
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        // Rebuilt charts are handed the same tooltip object, because it belongs to the state and
        // not to the chart.
        chart->addBehavior(_tooltipBehavior);
        chart->setSeries(_gettSmartLabelPieSeries());
        return chart;
    }

    charts::CircularSeries _gettSmartLabelPieSeries() const
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.name = QStringLiteral("RIO");
        series.radiusPercent = 60;
        // A slice takes its value's share of the total, here 238: the first point gets 46/238,
        // about 70 degrees, the last 4/238, about 6 degrees. The small neighbours at the end are
        // what crowd the labels.
        series.points = {{QStringLiteral("USA"), 46},         {QStringLiteral("Great Britain"), 27},
                         {QStringLiteral("China"), 26},       {QStringLiteral("Russia"), 19},
                         {QStringLiteral("Germany"), 17},     {QStringLiteral("Japan"), 12},
                         {QStringLiteral("France"), 10},      {QStringLiteral("Korea"), 9},
                         {QStringLiteral("Italy"), 8},        {QStringLiteral("Australia"), 8},
                         {QStringLiteral("Netherlands"), 8},  {QStringLiteral("Hungary"), 8},
                         {QStringLiteral("Brazil"), 7},       {QStringLiteral("Spain"), 7},
                         {QStringLiteral("Kenya"), 6},        {QStringLiteral("Jamaica"), 6},
                         {QStringLiteral("Croatia"), 5},      {QStringLiteral("Cuba"), 5},
                         {QStringLiteral("New Zealand"), 4}};
        // This replaces the whole label settings object, so the overrides below must come after it
        // or they would be lost.
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        series.dataLabels.margin = 0;
        series.dataLabels.connector = charts::ConnectorType::Curve;
        series.dataLabels.connectorLengthPercent = 20;
        series.dataLabels.collision = _labelIntersectAction;
        // The label joins the point's name and its value. The value goes through charts::labelText
        // in a temporary point, which leaves number formatting to the library. The lambda captures
        // nothing, so it does not depend on the state's lifetime.
        series.dataLabels.mapper = [](const charts::CircularPoint &point) {
            return point.x + QStringLiteral(": ") + charts::labelText(charts::CircularPoint(QString(), point.y));
        };
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
    charts::LabelCollision _labelIntersectAction = charts::LabelCollision::Shift;
    QStringList _labelIntersectActionList;
};

} // namespace

std::unique_ptr<ViewState> PieSmartDataLabels::createState() const
{
    return std::make_unique<_PieSmartDataLabelsState>();
}

/*
 * Shows a pie of seven countries whose slices can be selected. initState() fetches the selection
 * settings once and keeps them, and each build() passes them to a new chart, so initState() has to
 * run first. The series comes from a static method and uses the shared country data.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"
#include "gallery/samples/chart/circular_charts/user_interactions/circular_interaction_samples.h"

#include "charts/circular/circular_chart.h"

#include <QStringList>

namespace dynamic_selection {

// The named namespace keeps this class apart from the one of the same name in namespace selection;
// in one shared namespace the two definitions would clash.
class _CircularSelectionState : public SampleViewState {
public:
    void initState() override
    {
        _selectionBehavior = ChartSampleDefaults::gallery().pointSelection();
        _pointIndexes = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                         QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildCircularSelectionChart(); }

    void dispose() override
    {
        _pointIndexes.clear();
        SampleViewState::dispose();
    }

private:
    charts::CircularChart *_buildCircularSelectionChart()
    {
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        chart->setSelection(_selectionBehavior);
        chart->setSeries(getCircularSelectionSeries());
        return chart;
    }

    static charts::CircularSeries getCircularSelectionSeries()
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.radiusPercent = 70;
        series.startAngle = 100;
        series.endAngle = 100;
        // The areas add up to 2,677,577, so Argentina's 505,370 takes about 19% of the circle, or
        // 68 degrees.
        series.points = circular_sample_data::countryAreas();
        return series;
    }

    charts::SelectionSettings _selectionBehavior;
    QStringList _pointIndexes;
};

} // namespace dynamic_selection

std::unique_ptr<ViewState> DynamicCircularSelection::createState() const
{
    return std::make_unique<dynamic_selection::_CircularSelectionState>();
}

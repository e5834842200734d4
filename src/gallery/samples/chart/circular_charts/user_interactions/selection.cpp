/*
 * Shows a pie of five countries whose slices can be selected, with labels outside. initState()
 * sets two flags, and build() lays them over the gallery's selection settings before handing these
 * to a new chart. Because the settings are put together in each build, a flag changed in between
 * takes effect with the next chart.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"
#include "gallery/samples/chart/circular_charts/user_interactions/circular_interaction_samples.h"

#include "charts/circular/circular_chart.h"

namespace selection {

class _CircularSelectionState : public SampleViewState {
public:
    void initState() override
    {
        enableMultiSelect = false;
        _toggleSelection = true;
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildCircularSelectionChart(); }

    // Public, so that code holding the state can allow several selected slices; read in build().
    bool enableMultiSelect = false;

private:
    charts::CircularChart *_buildCircularSelectionChart()
    {
        // Replaces the whole settings object, so it must come before the two flags: assigned after
        // them, it would overwrite both.
        _selectionBehavior = ChartSampleDefaults::gallery().pointSelection();
        _selectionBehavior.toggleSelection = _toggleSelection;
        _selectionBehavior.enableMultiSelect = enableMultiSelect;
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        chart->setSelection(_selectionBehavior);
        chart->setSeries(getCircularSelectionSeries());
        return chart;
    }

    // The slice value is the country's second-series value; the label its text.
    static charts::CircularSeries getCircularSelectionSeries()
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.radiusPercent = 70;
        series.startAngle = 30;
        series.endAngle = 30;
        using circular_sample_data::labelled;
        // The number sizes the slice and the text is a separate literal, so change both together.
        // The values add up to 315: CHN with 54 spans about 62 degrees.
        series.points = {labelled(QStringLiteral("CHN"), 54, QStringLiteral("CHN : 54M")),
                         labelled(QStringLiteral("USA"), 67, QStringLiteral("USA : 67M")),
                         labelled(QStringLiteral("IDN"), 65, QStringLiteral("IDN : 65M")),
                         labelled(QStringLiteral("JAP"), 61, QStringLiteral("JAP : 61M")),
                         labelled(QStringLiteral("BRZ"), 68, QStringLiteral("BRZ : 68M"))};
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        return series;
    }

    bool _toggleSelection = true;
    charts::SelectionSettings _selectionBehavior;
};

} // namespace selection

std::unique_ptr<ViewState> CircularSelection::createState() const
{
    return std::make_unique<selection::_CircularSelectionState>();
}

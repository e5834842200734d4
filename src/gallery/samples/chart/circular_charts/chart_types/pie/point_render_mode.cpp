/*
 * Draws a five-slice pie whose colouring follows the render mode held in the state. initState()
 * sets that mode, and each build copies it into a fresh series together with the points and their
 * ready-made label texts. A change of mode therefore shows only in a chart built afterwards.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/pie/pie_samples.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"

#include "charts/circular/circular_chart.h"

#include <QStringList>

namespace {

class _PiePointRenderModeState : public SampleViewState {
public:
    void initState() override
    {
        _pointRenderModeList = {QStringLiteral("gradient"), QStringLiteral("segment")};
        _pointRenderMode = charts::PointRenderMode::Gradient;
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildGroupingPieChart(); }

    void dispose() override
    {
        _pointRenderModeList.clear();
        SampleViewState::dispose();
    }

private:
    charts::CircularChart *_buildGroupingPieChart()
    {
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        chart->setSeries(_getGroupingPieSeries());
        return chart;
    }

    // Grouping at 7 merges nothing here: every value is above it.
    charts::CircularSeries _getGroupingPieSeries() const
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.radiusPercent = 70;
        series.groupTo = 7;
        // The mode is copied by value here, so a chart already built keeps the one it was given.
        series.renderMode = _pointRenderMode;
        using circular_sample_data::labelled;
        // The percentages in the texts are typed by hand, not computed. They hold because the
        // values add up to 100 (15 + 28 + 15 + 17 + 25), so changing one value means changing its
        // text and keeping that total.
        series.points = {labelled(QStringLiteral("Food"), 15, QStringLiteral("Food\n15%")),
                         labelled(QStringLiteral("Medical"), 28, QStringLiteral("Medical\n28%")),
                         labelled(QStringLiteral("Travel"), 15, QStringLiteral("Travel\n15%")),
                         labelled(QStringLiteral("Shopping"), 17, QStringLiteral("Shopping\n17%")),
                         labelled(QStringLiteral("Others"), 25, QStringLiteral("Others\n25%"))};
        // Assigned before the position, since it overwrites all label settings at once.
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        return series;
    }

    QStringList _pointRenderModeList;
    charts::PointRenderMode _pointRenderMode = charts::PointRenderMode::Gradient;
};

} // namespace

std::unique_ptr<ViewState> PiePointRenderMode::createState() const
{
    return std::make_unique<_PiePointRenderModeState>();
}

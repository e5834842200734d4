/*
 * Draws six months as a ring whose slice colours are picked at random when the state is
 * initialised. initState() fills the colour list, and the series builder called from build() pairs
 * colours with points by index. Because the list lives in the state, a rebuild repeats the same
 * colours, and they change when initState() runs again.
 */
#include "gallery/model/model.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/doughnut/doughnut_samples.h"
#include "gallery/samples/sample_random.h"

#include "charts/circular/circular_chart.h"

#include <vector>

namespace doughnut_with_color_mapping {

class _DoughnutDefaultState : public SampleViewState {
public:
    void initState() override
    {
        // Each showing maps the points to new colours from the gallery's one
        // seeded generator: bright hues, evenly saturated.
        _pointColors.clear();
        // Each colour takes three draws, eighteen in all. QColor::fromHsv() wants a hue of 0 to
        // 359 and at most 255 for saturation and value; a draw of 30 gives a saturation of 180,
        // and even the bounds, 150 + 80 and 190 + 50, stay below 255.
        for (int i = 0; i < 6; ++i)
            _pointColors.push_back(QColor::fromHsv(SampleRandom::nextInt(360), 150 + SampleRandom::nextInt(80),
                                                   190 + SampleRandom::nextInt(50)));
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildDoughnutCustomizationChart(); }

    // Refers to the state's own list, so it must not outlive the state, and the next initState()
    // replaces its contents.
    const std::vector<QColor> &pointColors() const { return _pointColors; }

private:
    charts::CircularChart *_buildDoughnutCustomizationChart()
    {
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        chart->setTitle(QString(), charts::TextStyle(20));
        chart->addBehavior(ChartSampleDefaults::gallery().makeTooltip());
        chart->setSeries(_getDoughnutCustomizationSeries());
        return chart;
    }

    // The gallery theme is never set; its text colour, where one is, would
    // write the labels, otherwise the chart's own theme does.
    charts::CircularSeries _getDoughnutCustomizationSeries() const
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.kind = charts::CircularKind::Doughnut;
        series.points = {{QStringLiteral("Jan"), 12}, {QStringLiteral("Feb"), 18}, {QStringLiteral("Mar"), 15},
                         {QStringLiteral("Apr"), 22}, {QStringLiteral("May"), 9},  {QStringLiteral("Jun"), 24}};
        // at() throws when there are more points than colours, so the six of initState() and the
        // six months must be changed together.
        for (std::size_t i = 0; i < series.points.size(); ++i)
            series.points[i].color = _pointColors.at(i);
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        // Labels write the month, not its value.
        series.dataLabels.mapper = [](const charts::CircularPoint &point) { return point.x; };
        if (model && model->themeData())
            series.dataLabels.textColor = model->themeData()->color(QPalette::WindowText);
        return series;
    }

    std::vector<QColor> _pointColors;
};

} // namespace doughnut_with_color_mapping

std::unique_ptr<ViewState> DoughnutCustomization::createState() const
{
    return std::make_unique<doughnut_with_color_mapping::_DoughnutDefaultState>();
}

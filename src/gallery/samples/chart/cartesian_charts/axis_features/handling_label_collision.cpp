/*
 * Draws a column chart whose long category names compete for space, with the axis told how to
 * treat labels that collide. Setup chooses that treatment and prepares the tooltip, and each build
 * applies both. Building needs the global sample model to be set, although no value is read from
 * it here. The data is refilled on every build and dropped on dispose.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/model/model.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"

#include <stdexcept>

namespace handling_label_collision {
namespace {

class _LabelActionState : public FeatureSampleState {
public:
    void initState() override
    {
        _labelList = {QStringLiteral("hide"),     QStringLiteral("none"),     QStringLiteral("multipleRows"),
                      QStringLiteral("rotate45"), QStringLiteral("rotate90"), QStringLiteral("wrap"),
                      QStringLiteral("trim")};
        _overlappingType = charts::LabelIntersectAction::Hide;
        _tooltip = cartesian_sample::makeBareTooltip();
        _tooltip->format = QStringLiteral("point.x : point.y Goals");
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildLabelIntersectActionChart(), _tooltip); }
    void dispose() override
    {
        _labelList.clear();
        _chartData = {};
        FeatureSampleState::dispose();
    }

private:
    charts::CartesianChartDescription _buildLabelIntersectActionChart()
    {
        // Checked before anything is put together, so a null model ends the build with an
        // exception instead of a partly filled chart.
        requireModel();
        auto chart = cartesian_sample::description(charts::AxisKind::Category);
        chart.primaryXAxis.labelIntersectAction = _overlappingType;
        chart.primaryYAxis.interval = 100;
        chart.series = _getLabelIntersectActionSeries();
        return chart;
    }
    charts::SeriesList _getLabelIntersectActionSeries()
    {
        requireModel();
        // Names and values pair by position, seven of each, and are listed in this order: the last
        // two are 725 and 730, so the list is not strictly descending.
        _chartData = cartesian_sample::categories({"Cristiano Ronaldo", "Lionel Messi", "Josef Bican",
                                                   "Romário de Souza Faria", "Edson Arantes do Nascimento",
                                                   "Ferenc Puskás", "Gerd Müller"},
                                                  {805, 772, 767, 746, 735, 725, 730});
        auto column = cartesian_sample::series<charts::ColumnSeries>();
        column->data = _chartData;
        column->dataLabelSettings.isVisible = true;
        column->dataLabelSettings.labelAlignment = charts::DataLabelAlignment::Top;
        return {column};
    }
    // Both building steps call this first, so each enforces the rule by itself. When it throws,
    // _chartData still holds its earlier content.
    void requireModel() const
    {
        if (!model)
            throw std::logic_error("the sample model is not set");
    }

    QStringList _labelList;
    charts::LabelIntersectAction _overlappingType = charts::LabelIntersectAction::None;
    std::shared_ptr<charts::TooltipBehavior> _tooltip;
    charts::SeriesData _chartData;
};

} // namespace
} // namespace handling_label_collision

// Each call makes a new state that the caller owns, so two views do not share labels or data.
std::unique_ptr<ViewState> LabelAction::createState() const
{
    return std::make_unique<handling_label_collision::_LabelActionState>();
}

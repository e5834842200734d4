/*
 * Builds three charts with text categories along the x axis, each from its own view state. A
 * state's build starts from the shared chart description, overrides the axis settings its sample
 * is about, makes fresh series and hands both to newChart together with a tooltip. The rows and
 * tooltips held in a state outlive a single chart. Two of the states fill their members in
 * initState, so that must run before build. The createState functions at the end connect the
 * public sample types to these private states.
 */
#include "gallery/samples/chart/cartesian_charts/axis_types/axis_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"

// The three category axis samples.

namespace {

class _CategoryDefaultState : public SampleViewState {
public:
    QWidget *build() override { return _buildDefaultCategoryAxisChart(); }

private:
    charts::CartesianChart *_buildDefaultCategoryAxisChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        d.primaryYAxis.isVisible = false;
        // The fixed range leaves room above the tallest column: 65 of 80 is about four fifths of
        // the height.
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 80;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}M");
        d.series = {_getDefaultCategory()};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    // Three names on two lines; each column in its own colour, labelled.
    static std::shared_ptr<charts::ColumnSeries> _getDefaultCategory()
    {
        auto column = cartesian_sample::series<charts::ColumnSeries>();
        // Names and values pair by position and this helper does not compare their lengths, so a
        // new name needs its value at the same place: "China" is fourth and takes 65.
        column->data = cartesian_sample::categories(
            {"South\nKorea", "India", "South\nAfrica", "China", "France", "Saudi\nArabia", "Japan", "Mexico"},
            {39, 20, 61, 65, 45, 10, 16, 31});
        // Colours pair with the points by position too, eight for eight. The leading FF is the
        // alpha byte, which fromRgba keeps, so the columns are opaque.
        for (QRgb rgba : {0xFF4DB6ACu, 0xFF357CD2u, 0xFFE91E63u, 0xFFFF9800u, 0xFF4CAF50u, 0xFFF06292u, 0xFFBA68C8u,
                          0xFF7F84E8u})
            column->data.pointColors.push_back(QColor::fromRgba(rgba));
        column->dataLabelSettings.isVisible = true;
        column->dataLabelSettings.labelAlignment = charts::DataLabelAlignment::Top; // inside each column
        return column;
    }

    // Made when the state starts, before the first build.
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
};

struct _Sales {
    QString x;
    double yValue;
};

class _CategoryIndexedState : public SampleViewState {
public:
    void initState() override
    {
        _isIndexed = true;
        // The two lists share no country, so their rows can correspond only by position: Myanmar
        // 7.3 with Poland 2.7, India 7.9 with Australia 2.5, Bangladesh 6.8 with Singapore 2.0.
        chartData = {{"Myanmar", 7.3}, {"India", 7.9}, {"Bangladesh", 6.8}};
        chartData1 = {{"Poland", 2.7}, {"Australia", 2.5}, {"Singapore", 2.0}};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildIndexedCategoryAxisChart(); }
    void dispose() override
    {
        // After this a further build would still work but plot two series without points.
        chartData.clear();
        chartData1.clear();
        SampleViewState::dispose();
    }

private:
    // A new tooltip on every build.
    charts::CartesianChart *_buildIndexedCategoryAxisChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        // The optional is empty until initState runs; the fallback is the same value that
        // initState assigns.
        d.primaryXAxis.arrangeByIndex = _isIndexed.value_or(true);
        d.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::MultipleRows;
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        d.primaryYAxis.interval = 2;
        d.series = _getIndexedCategoryAxisSeries();
        return cartesian_sample::newChart(std::move(d), {ChartSampleDefaults::gallery().makeTooltip()});
    }

    charts::SeriesList _getIndexedCategoryAxisSeries() const
    {
        // Name and value are appended in the same pass, so the two columns of the series stay
        // equally long. Empty rows give a named series without points.
        const auto column = [](const QString &name, const std::vector<_Sales> &rows) {
            auto series = cartesian_sample::series<charts::ColumnSeries>(name);
            for (const _Sales &row : rows) {
                series->data.categories << row.x;
                series->data.y.push_back(row.yValue);
            }
            return series;
        };
        return {column(QStringLiteral("2015"), chartData), column(QStringLiteral("2016"), chartData1)};
    }

    std::optional<bool> _isIndexed;
    std::vector<_Sales> chartData;
    std::vector<_Sales> chartData1;
};

class _CategoryTicksState : public SampleViewState {
public:
    void initState() override
    {
        _labelPlacement = charts::AxisLabelPlacement::BetweenTicks;
        // Made once and kept, so charts from later builds receive the same tooltip object.
        _tooltipBehavior = cartesian_sample::makeBareTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildTicksCategoryAxisChart(); }

private:
    charts::CartesianChart *_buildTicksCategoryAxisChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        d.primaryXAxis.labelPlacement = _labelPlacement;
        // The values lie between 9 and 11. Starting at 7 instead of 0 makes a difference of 1 a
        // fifth of the axis height, so the line does not look flat.
        d.primaryYAxis.minimum = 7;
        d.primaryYAxis.maximum = 12;
        d.primaryYAxis.interval = 1;
        d.primaryYAxis.majorTickSize = 5;
        d.primaryYAxis.majorTickWidth = 0;
        d.series = {_getTicksCategoryAxisSeries()};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    static std::shared_ptr<charts::LineSeries> _getTicksCategoryAxisSeries()
    {
        auto line = cartesian_sample::series<charts::LineSeries>();
        line->data = cartesian_sample::categories({"John", "Andrew", "Thomas", "Linda", "Chris", "Helen"},
                                                  {10, 11, 9, 10, 11, 10});
        line->markerSettings.isVisible = true;
        return line;
    }

    charts::AxisLabelPlacement _labelPlacement = charts::AxisLabelPlacement::BetweenTicks;
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

// The caller owns the new state. Its tooltip is a member initializer, so the gallery defaults are
// already read during this call, not at the first build.
std::unique_ptr<ViewState> CategoryDefault::createState() const
{
    return std::make_unique<_CategoryDefaultState>();
}

std::unique_ptr<ViewState> CategoryIndexed::createState() const
{
    return std::make_unique<_CategoryIndexedState>();
}

std::unique_ptr<ViewState> CategoryTicks::createState() const
{
    return std::make_unique<_CategoryTicksState>();
}

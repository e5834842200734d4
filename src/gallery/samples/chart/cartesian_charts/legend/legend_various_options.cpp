/*
 * Draws four yearly sales series as stacked areas, under a legend whose look and behaviour come
 * from fields of the view state. The state fills its options and the data table once in initState,
 * and build turns them into a chart description and hands it to the shared chart helper. The
 * drawing code reads only these fields, so a changed option reaches the legend at the next build.
 */
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_tables.h"
#include "gallery/samples/chart/cartesian_charts/legend/legend_samples.h"

#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/area_series.h"

#include <QStringList>

namespace legend_various_options {

namespace {

class _CartesianLegendOptionsState : public CartesianSampleState {
public:
    // The options and the table are set before the base class's initState runs, so whatever the
    // base does there meets a complete state.
    void initState() override
    {
        selectedPosition = charts::LegendPosition::Auto;
        selectedOverflowMode = charts::LegendOverflowMode::Wrap;
        toggleVisibility = true;
        enableFloatingLegend = false;
        positionList = {QStringLiteral("auto"), QStringLiteral("bottom"), QStringLiteral("left"),
                        QStringLiteral("right"), QStringLiteral("top")};
        overflowModeList = {QStringLiteral("wrap"), QStringLiteral("scroll"), QStringLiteral("none")};
        chartData = _fruitSales();
        SampleViewState::initState();
    }

    QWidget *build() override
    {
        return showChart(_buildCartesianLegendOptionsChart(), ChartSampleDefaults::gallery().makeTooltip());
    }

    // Mirrors initState: this state's own data goes first and the base class is called last. After
    // this chartData has no columns, so build needs initState again before it can draw the areas.
    void dispose() override
    {
        positionList.clear();
        overflowModeList.clear();
        chartData = {};
        SampleViewState::dispose();
    }

private:
    // Starts from the defaults shared by the cartesian samples and then overrides them, so each
    // assignment has to follow the call to description.
    charts::CartesianChartDescription _buildCartesianLegendOptionsChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        d.legend.visible = true;
        d.legend.position = selectedPosition;
        d.legend.overflowMode = selectedOverflowMode;
        d.legend.toggleSeriesVisibility = toggleVisibility;
        d.legend.isFloating = enableFloatingLegend;
        // fromRgba keeps the alpha byte, here 0x7F or 127 of 255, about half opaque. The QColor
        // constructor that takes a QRgb would ignore it and give a solid box.
        d.legend.backgroundColor = QColor::fromRgba(0x7F212121);
        QColor border = Qt::white;
        border.setAlphaF(0.5f);
        d.legend.borderColor = border;
        d.legend.borderWidth = 1;
        d.primaryXAxis.intervalType = charts::DateTimeIntervalType::Years;
        d.primaryXAxis.dateFormat = QStringLiteral("yyyy");
        d.primaryYAxis.labelFormat = QStringLiteral("{value}B");
        d.series = _getStackedAreaSeries();
        return d;
    }

    // Apple, Orange, Pear and Others, each on the sum of those before it.
    charts::SeriesList _getStackedAreaSeries() const
    {
        // With the first row, the upper edges for 2000 lie at 0.61, 0.64, 1.12 and 1.35, as each
        // area adds its own value to the total below it.
        return chartData.series<charts::AreaSeries>(
            charts::StackingMode::Stacked, [](charts::AreaSeries &area) { area.animationDuration = 2500; });
    }

    // Turns the rows, one per year, into the columns the table wants, one per series. Column s
    // belongs to names[s], and entry i of each column belongs to dates[i], so a new year needs a
    // value for all four series.
    static StackTable _fruitSales()
    {
        const double rows[][4] = {
            {0.61, 0.03, 0.48, 0.23}, {0.81, 0.05, 0.53, 0.17}, {0.91, 0.06, 0.57, 0.17},
            {1.0, 0.09, 0.61, 0.2},   {1.19, 0.14, 0.63, 0.23}, {1.47, 0.2, 0.64, 0.36},
            {1.74, 0.29, 0.66, 0.43}, {1.98, 0.46, 0.76, 0.52}, {1.99, 0.64, 0.77, 0.72},
            {1.7, 0.75, 0.55, 1.29},  {1.48, 1.06, 0.54, 1.38}, {1.38, 1.25, 0.57, 1.82},
            {1.66, 1.55, 0.61, 2.16}, {1.66, 1.55, 0.67, 2.51}, {1.67, 1.65, 0.67, 2.61},
            {1.68, 1.75, 0.71, 2.71}};
        StackTable table;
        table.names = {QStringLiteral("Apple"), QStringLiteral("Orange"), QStringLiteral("Pear"),
                       QStringLiteral("Others")};
        // The columns must exist before the loop, which indexes them directly.
        table.columns.resize(4);
        for (int i = 0; i < int(std::size(rows)); ++i) {
            // The year follows from the row's place: row 0 is 2000 and row 15, the last, is 2015.
            // A row inserted in the middle would shift the years after it.
            table.dates.push_back(QDate(2000 + i, 1, 1));
            for (size_t s = 0; s < 4; ++s)
                table.columns[s].push_back(rows[i][s]);
        }
        return table;
    }

    // The options a gallery panel would change; they keep these values.
    charts::LegendPosition selectedPosition = charts::LegendPosition::Auto;
    charts::LegendOverflowMode selectedOverflowMode = charts::LegendOverflowMode::Wrap;
    bool toggleVisibility = true;
    bool enableFloatingLegend = false;
    QStringList positionList;
    QStringList overflowModeList;
    StackTable chartData;
};

} // namespace

} // namespace legend_various_options

std::unique_ptr<ViewState> CartesianLegendOptions::createState() const
{
    return std::make_unique<legend_various_options::_CartesianLegendOptionsState>();
}

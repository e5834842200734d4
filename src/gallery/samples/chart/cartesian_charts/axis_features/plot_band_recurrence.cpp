/*
 * Draws two series of six yearly values, as columns or as lines, over a background band that
 * repeats along the date-time axis. initState chooses the display flags and pairs both value lists
 * with the same years. Each build reads the band colour from the model's current theme, so the
 * model has to be set first, and then makes the series in the form that the line flag asks for.
 */
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"
#include "gallery/model/model.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"

#include <stdexcept>

namespace plot_band_recurrence {
namespace {

class _PlotBandRecurrenceState : public FeatureSampleState {
public:
    void initState() override
    {
        _showLine = false;
        _showBands = true;
        _tooltip = cartesian_sample::makeBareTooltip();
        std::vector<QDate> years;
        // Counts 1980, 1985 and so on to 2005, both ends included: six dates for the six numbers
        // in each list below.
        for (int year = 1980; year <= 2005; year += 5)
            years.emplace_back(year, 1, 1);
        _y = cartesian_sample::dates(years, {15400, 15800, 14000, 10500, 13300, 12800});
        _yValue = cartesian_sample::dates(years, {6400, 3700, 7200, 2300, 4000, 4800});
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildPlotBandRecurrenceChart(), _tooltip); }

private:
    charts::CartesianChartDescription _buildPlotBandRecurrenceChart() const
    {
        if (!model)
            throw std::logic_error("the sample model is not set");
        // Without a theme (no GUI application) the band takes a neutral grey.
        const std::optional<QPalette> &theme = model->themeData();
        QColor bandColor = theme ? theme->color(QPalette::WindowText) : QColor(Qt::gray);
        // The faintness of the band comes from this alpha, applied to either colour; the band's
        // own opacity stays at 1.
        bandColor.setAlphaF(0.1);

        auto chart = cartesian_sample::description(charts::AxisKind::DateTime);
        charts::ChartAxis &x = chart.primaryXAxis;
        x.dateFormat = QStringLiteral("yyyy");
        x.intervalType = charts::DateTimeIntervalType::Years;
        // The axis reaches five years beyond the data at both ends, which run from 1980 to 2005.
        x.minimum = cartesian_sample::dateValue(QDate(1975, 1, 1));
        x.maximum = cartesian_sample::dateValue(QDate(2010, 1, 1));
        x.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        // Five years shaded in every ten, from 1965 until 2010.
        charts::PlotBand band;
        band.isVisible = _showBands;
        band.isRepeatable = true;
        band.start = cartesian_sample::dateValue(QDate(1965, 1, 1));
        band.end = cartesian_sample::dateValue(QDate(2010, 1, 1));
        band.repeatUntil = cartesian_sample::dateValue(QDate(2010, 1, 1));
        // Strips begin in 1965, 1975, 1985, 1995 and 2005, each five years wide. The first ends in
        // 1970, before the axis starts, so the first one seen is 1975 to 1980; the last is 2005 to
        // 2010. The next would begin in 2015, past repeatUntil.
        band.repeatEvery = 10;
        band.repeatType = charts::DateTimeIntervalType::Years;
        band.size = 5;
        band.sizeType = charts::DateTimeIntervalType::Years;
        band.color = bandColor;
        band.opacity = 1;
        x.plotBands = {band};
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 20000;
        chart.primaryYAxis.interval = 5000;
        chart.series = series();
        return chart;
    }
    charts::SeriesList series() const
    {
        charts::SeriesList list;
        const QStringList names{QStringLiteral("Wheat"), QStringLiteral("Rice")};
        // Same order as the names: "Wheat" takes _y and "Rice" takes _yValue. Pointers avoid
        // copying the data here.
        const charts::SeriesData *data[] = {&_y, &_yValue};
        for (int i = 0; i < 2; ++i) {
            // A pointer to the common base lets both kinds share the lines after the branch. The
            // markers are set while the line still has its own type.
            std::shared_ptr<charts::CartesianSeries> made;
            if (_showLine) {
                auto line = cartesian_sample::series<charts::LineSeries>(names[i]);
                line->markerSettings.isVisible = true;
                made = line;
            } else {
                made = cartesian_sample::series<charts::ColumnSeries>(names[i]);
            }
            made->data = *data[i];
            list.push_back(made);
        }
        return list;
    }

    bool _showLine = false; // lines with markers instead of columns
    bool _showBands = true;
    std::shared_ptr<charts::TooltipBehavior> _tooltip;
    charts::SeriesData _y;
    charts::SeriesData _yValue;
};

} // namespace
} // namespace plot_band_recurrence

std::unique_ptr<ViewState> PlotBandRecurrence::createState() const
{
    return std::make_unique<plot_band_recurrence::_PlotBandRecurrenceState>();
}

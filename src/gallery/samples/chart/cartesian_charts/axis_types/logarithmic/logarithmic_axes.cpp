/*
 * Draws two charts whose value axis is logarithmic, so that values of very different size stay
 * readable side by side. Both states replace the y axis of the shared description with the one
 * from logarithmicAxis and then adjust its labels or direction. One plots yearly values over
 * dates; the other plots populations over country names with the axis turned round. The second
 * also gives its tooltip a callback tied to the series of the current build, so its initState must
 * have created the tooltip before build runs.
 */
#include "gallery/samples/chart/cartesian_charts/axis_types/axis_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/sample_formats.h"

#include "charts/cartesian/line_series.h"
#include "charts/cartesian/step_series.h"

// The two logarithmic axis samples.

namespace {

// A logarithmic value axis: a major step per power of ten, five minor ticks
// between, heavy major grid lines.
charts::ChartAxis logarithmicAxis()
{
    // Returned by value, so a sample can change its own axis without affecting the other one.
    charts::ChartAxis axis = charts::ChartAxis::usualY(charts::AxisKind::Logarithmic);
    axis.logBase = 10;
    axis.interval = 1;
    axis.axisLineWidth = 1;
    axis.majorTickSize = 5;
    axis.majorTickWidth = 1;
    axis.minorTicksPerInterval = 5;
    axis.minorTickSize = 4;
    axis.minorTickWidth = 0.7;
    axis.majorGridWidth = 1.5;
    axis.minorGridWidth = 0.5;
    return axis;
}

class _LogarithmicAxisDefaultState : public SampleViewState {
public:
    QWidget *build() override { return _buildDefaultLogarithmicAxisChart(); }

private:
    charts::CartesianChart *_buildDefaultLogarithmicAxisChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        d.plotAreaBorderWidth = 1;
        d.primaryXAxis.majorGridWidth = 0.7;
        // This replaces the whole y axis that description made. Label settings must follow it; set
        // earlier they would be lost.
        d.primaryYAxis = logarithmicAxis();
        d.primaryYAxis.labelFormat = QStringLiteral("${value}");
        d.series = {_getSeries()};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    static std::shared_ptr<charts::LineSeries> _getSeries()
    {
        std::vector<QDate> years;
        // Both ends are included, which gives ten dates for the ten values below.
        for (int year = 1996; year <= 2005; ++year)
            years.push_back(QDate(year, 1, 1));
        auto line = cartesian_sample::series<charts::LineSeries>();
        // A logarithmic axis needs values above zero. These run from 200 to 11000, in powers of
        // ten from about 2.3 to 4.04, so the line crosses the major steps at 1000 and 10000.
        line->data = cartesian_sample::dates(years, {200, 400, 600, 700, 1400, 2000, 4000, 6000, 8000, 11000});
        line->markerSettings.isVisible = true;
        return line;
    }

    // Made when the state starts, before the first build.
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
};

class _LogarithmicAxisInversedState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = cartesian_sample::makeBareTooltip();
        _tooltipBehavior->format = QStringLiteral("point.y");
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildInversedLogarithmicAxisChart(); }

private:
    charts::CartesianChart *_buildInversedLogarithmicAxisChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        d.primaryXAxis.majorGridWidth = 0.7;
        d.primaryYAxis = logarithmicAxis();
        // Set after the axis was replaced, for the same reason as in the default sample. Larger
        // populations now lie towards the bottom.
        d.primaryYAxis.isInversed = true;
        // Each label the axis value in grouped digits, from the number itself.
        d.primaryYAxis.labelFormatter = [](double value, const QString &) {
            return sample_formats::decimalPattern(value);
        };
        d.primaryYAxis.labelStyle.fontFamily = QStringLiteral("Roboto");
        d.primaryYAxis.labelStyle.fontSize = 12;
        d.primaryYAxis.labelStyle.bold = false;
        // Held in a local variable because the chart and the tooltip callback must look at the
        // same series; a second call would make a separate one.
        auto series = _getInversedLogarithmicSeries();
        d.series = {series};
        // The tooltip is the point's population alone, in grouped digits.
        _tooltipBehavior->onTooltipRender = [series](charts::TooltipRenderArgs &args) {
            // The captured shared pointer keeps the series alive as long as the callback exists.
            // Each build makes a new series and installs a new callback, so the tooltip reads the
            // data of the latest build. The point index selects the value, and for NaN the text
            // stays as it arrived.
            const double y = charts::SeriesData::at(series->data.y, args.pointIndex);
            if (!std::isnan(y))
                args.text = sample_formats::decimalPattern(y);
        };
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    static std::shared_ptr<charts::StepLineSeries> _getInversedLogarithmicSeries()
    {
        auto step = cartesian_sample::series<charts::StepLineSeries>();
        // China has nearly 20000 times as many people as Dominica. On a linear axis the small
        // countries would shrink to nothing; here the whole span is about 4.3 powers of ten.
        step->data = cartesian_sample::categories(
            {"China", "India", "US", "Japan", "UK", "Canada", "Greece", "Maldives", "Dominica"},
            {1433783686, 1366417754, 329064917, 126860301, 67530172, 37411047, 10473455, 530953, 71808});
        // Brings visible round markers of gallery size. Shape and size are changed after this,
        // since the assignment would overwrite them.
        step->markerSettings = cartesian_sample::shownMarkers();
        step->markerSettings.shape = charts::MarkerShape::Rectangle;
        step->markerSettings.width = step->markerSettings.height = 5;
        return step;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

// This state needs no initState of its own: its tooltip exists as soon as it is constructed.
std::unique_ptr<ViewState> LogarithmicAxisDefault::createState() const
{
    return std::make_unique<_LogarithmicAxisDefaultState>();
}

std::unique_ptr<ViewState> LogarithmicAxisInversed::createState() const
{
    return std::make_unique<_LogarithmicAxisInversedState>();
}

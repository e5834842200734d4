/*
 * Builds three charts with numbers on both axes: grouped columns, a line converting Celsius to
 * Fahrenheit, and a line with both axes reversed. Each initState prepares a tooltip, and in two
 * samples also data or flags, before build reads them. A build then sets ranges and labels on the
 * shared description, creates new series and passes everything to newChart. The tooltip stays with
 * the state and is shared by successive charts.
 */
#include "gallery/samples/chart/cartesian_charts/axis_types/axis_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"

// The three numeric axis samples.

namespace {

class _NumericDefaultState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = cartesian_sample::makeBareTooltip();
        // Undoes the header that makeBareTooltip assigned: the optional is now unset, which is not
        // the same as holding a text. The hidden marker stays as that helper left it.
        _tooltipBehavior->header.reset();
        _tooltipBehavior->format = QStringLiteral("Score: point.y");
        // Both countries use these x values, so the three lists must stay equally long.
        _xValues = {1, 2, 3, 4, 5};
        _india = {240, 250, 281, 358, 237};
        _australia = {236, 242, 313, 359, 272};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildChart(); }

private:
    charts::CartesianChart *_buildChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        d.legend.position = charts::LegendPosition::Top;
        // One free unit on either side of the data, 1 to 5, keeps the outer columns inside the
        // plot. The labels this adds at 0 and 6 have no columns, and the edge placement below
        // hides them.
        d.primaryXAxis.minimum = 0;
        d.primaryXAxis.maximum = 6;
        d.primaryXAxis.interval = 1;
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Hide;
        d.primaryXAxis.majorTickSize = 0;
        d.series = getDefaultNumericSeries();
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    charts::SeriesList getDefaultNumericSeries() const
    {
        auto australia = cartesian_sample::series<charts::ColumnSeries>(QStringLiteral("Australia"));
        australia->data = cartesian_sample::numbers(_xValues, _australia);
        australia->color = QColor::fromRgba(0xFFEDDD4C);
        auto india = cartesian_sample::series<charts::ColumnSeries>(QStringLiteral("India"));
        india->data = cartesian_sample::numbers(_xValues, _india);
        india->color = QColor::fromRgba(0xFF026DD5);
        // Australia is first in the list although its values are declared last; this is the order
        // in which the chart receives the series.
        return {australia, india};
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
    // Empty until initState; a build before that would give two named series without points.
    std::vector<double> _xValues, _india, _australia;
};

class _NumericLabelState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = cartesian_sample::makeBareTooltip();
        _tooltipBehavior->format = QStringLiteral("point.x / point.y");
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildChart(); }

private:
    charts::CartesianChart *_buildChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        d.primaryXAxis.labelFormat = QStringLiteral("{value}°C");
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}°F");
        d.series = {getNumericLabelSeries()};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    // 0 to 50 degrees Celsius every 5, against the same in Fahrenheit.
    static std::shared_ptr<charts::LineSeries> getNumericLabelSeries()
    {
        auto line = cartesian_sample::series<charts::LineSeries>();
        // Whole steps reach 50 exactly, so there are eleven points. The factor 9.0 makes the
        // calculation floating point: 25 gives 225 / 5 + 32 = 77, and the ends are 32 and 122.
        for (int celsius = 0; celsius <= 50; celsius += 5) {
            line->data.x.push_back(celsius);
            line->data.y.push_back(celsius * 9.0 / 5.0 + 32);
        }
        // Replaces the hidden markers with visible ones; the larger size has to come after it.
        line->markerSettings = cartesian_sample::shownMarkers();
        line->markerSettings.width = line->markerSettings.height = 10;
        return line;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

class _NumericInverseState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = cartesian_sample::makeBareTooltip();
        _isXInversed = true;
        _isYInversed = true;
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildChart(); }

private:
    charts::CartesianChart *_buildChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        // The years are plain numbers here, not dates, so the interval of 2 is a numeric step with
        // labels from 2000 to 2010.
        d.primaryXAxis.minimum = 2000;
        d.primaryXAxis.maximum = 2010;
        d.primaryXAxis.interval = 2;
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        // Both directions fall back to reversed when their flag is unset, which matches what
        // initState assigns.
        d.primaryXAxis.isInversed = _isXInversed.value_or(true);
        d.primaryYAxis.numberStyle = charts::NumberStyle::Decimal;
        d.primaryYAxis.isInversed = _isYInversed.value_or(true);
        d.series = {getInversedNumericSeries()};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    // 2005 and 2009 have no record: the line joins their neighbours.
    static std::shared_ptr<charts::LineSeries> getInversedNumericSeries()
    {
        auto line = cartesian_sample::series<charts::LineSeries>();
        // The absent years are left out rather than entered as empty points, so there is no empty
        // point to break the line. Since x is numeric, the step from 2004 to 2006 is twice as wide
        // as a single year.
        line->data = cartesian_sample::numbers({2000, 2001, 2002, 2003, 2004, 2006, 2007, 2008, 2010},
                                               {14720, 14695, 14801, 14807, 14857, 14858, 14947, 14951, 15079});
        line->markerSettings.isVisible = true;
        return line;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
    std::optional<bool> _isXInversed, _isYInversed;
};

} // namespace

std::unique_ptr<ViewState> NumericDefault::createState() const
{
    return std::make_unique<_NumericDefaultState>();
}

// The points need no preparation, but the tooltip is null until the state's initState has run.
std::unique_ptr<ViewState> NumericLabel::createState() const
{
    return std::make_unique<_NumericLabelState>();
}

std::unique_ptr<ViewState> NumericInverse::createState() const
{
    return std::make_unique<_NumericInverseState>();
}

/*
 * Builds a spline chart of yearly values with a dashed straight trend line over it. initState
 * fills the data, the two forecast lengths and the tooltip, then hands on to the base class. build
 * reads these members to put together a new chart description, so a changed member reaches the
 * chart only through another build.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/trendline/trendline_samples.h"

using namespace charts;

namespace {

class _TrendLineForecastState : public SampleViewState {
public:
    void initState() override
    {
        // With both lengths at zero the trend line is described without an extension on either
        // side of the data.
        _backwardForecastValue = 0;
        _forwardForecastValue = 0;
        _tooltipBehavior = std::make_shared<TooltipBehavior>();
        // Years and values pair up by position, 21 of each, so a year added to one list needs a
        // value in the other.
        trendLineData = cartesian_sample::numbers(
            {1999, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009,
             2010, 2011, 2012, 2013, 2014, 2015, 2016, 2017, 2018, 2019},
            {1.2, 1.07, 0.92, 0.9, 0.94, 1.13, 1.24, 1.25, 1.26, 1.37, 1.47,
             1.39, 1.33, 1.39, 1.29, 1.33, 1.33, 1.11, 1.11, 1.13, 1.18});
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildTrendLineForecastChart(); }

private:
    QWidget *_buildTrendLineForecastChart() const
    {
        auto d = cartesian_sample::description(AxisKind::Numeric);
        d.primaryXAxis.interval = 2;
        d.primaryYAxis.labelFormat = QStringLiteral("${value}");
        // The fixed range holds the data, which runs from 0.9 to 1.47, and is cut into five steps
        // of 0.2.
        d.primaryYAxis.minimum = 0.8;
        d.primaryYAxis.maximum = 1.8;
        d.primaryYAxis.interval = 0.2;
        d.primaryYAxis.title = QString();
        auto rates = cartesian_sample::series<SplineSeries>(QStringLiteral("Exchange rate"));
        rates->data = trendLineData;
        rates->color = QColor::fromRgba(0xFFC06C84);
        rates->width = 2;
        rates->markerSettings = cartesian_sample::shownMarkers();
        Trendline trendline;
        trendline.name = QStringLiteral("Linear");
        trendline.type = TrendlineType::Linear;
        trendline.color = QColor::fromRgba(0xFF2196F3);
        trendline.width = 3;
        trendline.dashArray = {10, 10};
        trendline.forwardForecast = _forwardForecastValue;
        trendline.backwardForecast = _backwardForecastValue;
        trendline.markerVisible = false;
        // The list takes a copy of the trend line, so its fields have to be set before this line.
        rates->trendlines = {trendline};
        d.series = {rates};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    double _backwardForecastValue = 0;
    double _forwardForecastValue = 0;
    std::shared_ptr<TooltipBehavior> _tooltipBehavior;
    SeriesData trendLineData;
};

} // namespace

std::unique_ptr<ViewState> TrendLineForecast::createState() const
{
    return std::make_unique<_TrendLineForecastState>();
}

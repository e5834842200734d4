/*
 * Draws a long random walk as a line and lays a tap-activated crosshair over it. initState
 * generates the walk and sets the crosshair options; build then makes both the chart description
 * and a new crosshair from those members. Because the walk is kept in the state, a rebuild shows
 * the same line again.
 */
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/trackball_behavior.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/crosshair_sample.h"
#include "gallery/samples/sample_random.h"

namespace crosshair {

// 1999 monthly points from January 1900 on, a random walk from 100 that moves by
// less than 1 a month.
charts::SeriesData getDatatTimeData()
{
    charts::SeriesData data;
    double value = 100;
    for (int i = 1; i <= 1999; ++i) {
        // Two numbers are drawn a month, the first for the direction and the second for the size.
        // Draws of 0.7 and 0.4 take 100 to 100.4, while a first draw of exactly 0.5 goes down.
        if (SampleRandom::nextDouble(0, 1) > 0.5)
            value += SampleRandom::nextDouble(0, 1);
        else
            value -= SampleRandom::nextDouble(0, 1);
        // The month number runs past 12 and is meant to carry into the year: 13 stands for January
        // 1901 and 1999 for July 2066.
        data.x.push_back(cartesian_sample::dateValue(cartesian_sample::overflowingDate(1900, i, 1)));
        data.y.push_back(value);
    }
    return data;
}

namespace {

class _DefaultCrossHairState : public FeatureSampleState {
public:
    void initState() override
    {
        _lineTypeList = {QStringLiteral("both"), QStringLiteral("vertical"), QStringLiteral("horizontal")};
        // Generated here and not in build, which would otherwise draw a different walk each time.
        randomData = getDatatTimeData();
        _lineType = charts::CrosshairLineType::Both;
        duration = 2.0;
        alwaysShow = true;
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        return insetBelow(showChart(_buildDefaultCrossHairChart(), makeCrosshair()), 60);
    }
    void dispose() override
    {
        _lineTypeList.clear();
        randomData = {};
        FeatureSampleState::dispose();
    }

private:
    std::shared_ptr<charts::CrosshairBehavior> makeCrosshair() const
    {
        auto crosshair = std::make_shared<charts::CrosshairBehavior>();
        crosshair->enable = true;
        crosshair->activationMode = charts::ActivationMode::SingleTap;
        crosshair->lineType = _lineType;
        crosshair->lineWidth = 1;
        crosshair->shouldAlwaysShow = alwaysShow;
        // Seconds become milliseconds, 2.0 giving 2000; the cast drops any fraction of a
        // millisecond.
        crosshair->hideDelay = int(duration * 1000);
        crosshair->showAxisTooltips = true;
        return crosshair;
    }
    charts::CartesianChartDescription _buildDefaultCrossHairChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::DateTime);
        chart.primaryXAxis.dateFormat = QStringLiteral("yyyy");
        chart.primaryXAxis.intervalType = charts::DateTimeIntervalType::Auto;
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        chart.primaryYAxis.axisLineWidth = 0;
        chart.primaryYAxis.majorTickWidth = 0;
        chart.series = getDefaultCrossHairSeries();
        return chart;
    }
    charts::SeriesList getDefaultCrossHairSeries() const
    {
        auto line = cartesian_sample::series<charts::LineSeries>();
        // The member is copied and not moved from, since the next build needs the walk again.
        line->data = randomData;
        return {line};
    }

    QStringList _lineTypeList;
    charts::CrosshairLineType _lineType = charts::CrosshairLineType::Both;
    double duration = 0;     // hide delay, seconds
    bool alwaysShow = false; // wins over the hide delay: the lines stay after release
    charts::SeriesData randomData;
};

} // namespace
} // namespace crosshair

std::unique_ptr<ViewState> DefaultCrossHair::createState() const
{
    return std::make_unique<crosshair::_DefaultCrossHairState>();
}

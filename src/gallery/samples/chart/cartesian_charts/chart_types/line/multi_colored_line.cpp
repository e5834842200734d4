/*
 * Draws rainfall as a single line that changes colour by period. The colour is stored per point
 * and not per series, so the data is written as stretches of years with one colour each and then
 * flattened into the series' parallel lists. The trackball is made in initState and kept by the
 * state, while the series holds no state of its own.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/line/line_samples.h"

#include "charts/cartesian/line_series.h"

namespace {

class _LineMultiColorState : public SampleViewState {
public:
    void initState() override
    {
        _trackballBehavior = cartesian_sample::makeTrackball();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildMultiColorLineChart(); }

private:
    charts::CartesianChart *_buildMultiColorLineChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        d.primaryXAxis.dateFormat = QStringLiteral("yyyy");
        d.primaryXAxis.intervalType = charts::DateTimeIntervalType::Years;
        // The values run from 350 to 520, so the line keeps clear of both ends of this range.
        d.primaryYAxis.minimum = 200;
        d.primaryYAxis.maximum = 600;
        d.primaryYAxis.interval = 100;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}mm");
        d.series = {_getMultiColoredLineSeries()};
        return cartesian_sample::newChart(std::move(d), {_trackballBehavior});
    }

    // Made anew on every build: each point carries the colour of its stretch
    // of years, and the line takes it from each point to the next.
    static std::shared_ptr<charts::LineSeries> _getMultiColoredLineSeries()
    {
        struct Stretch {
            int firstYear;
            std::vector<double> rainfall;
            QRgb color;
        };
        // A stretch has to begin in the year after the previous one ends: 1925 with six values
        // ends in 1930, so the next starts at 1931. A wrong count would leave a gap or repeat a
        // year.
        const Stretch stretches[] = {{1925, {415, 408, 415, 350, 375, 500}, 0xFFF8B883},
                                     {1931, {390, 450, 440, 350, 400}, 0xFFE56590},
                                     {1936, {365, 490, 400, 520, 510}, 0xFF357CD2},
                                     {1941, {395, 380, 404, 400, 500}, 0xFF00BDAE}};
        auto line = cartesian_sample::series<charts::LineSeries>();
        for (const Stretch &stretch : stretches) {
            // The three lists grow together, so one index means the same point in each. For the
            // 1931 stretch, i = 1 adds 1 January 1932, 450 and that stretch's colour.
            for (size_t i = 0; i < stretch.rainfall.size(); ++i) {
                line->data.x.push_back(cartesian_sample::dateValue(QDate(stretch.firstYear + int(i), 1, 1)));
                line->data.y.push_back(stretch.rainfall[i]);
                line->data.pointColors.push_back(QColor::fromRgba(stretch.color));
            }
        }
        line->animationDuration = 2500;
        return line;
    }

    std::shared_ptr<charts::TrackballBehavior> _trackballBehavior;
};

} // namespace

std::unique_ptr<ViewState> LineMultiColor::createState() const
{
    return std::make_unique<_LineMultiColorState>();
}

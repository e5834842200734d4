/*
 * Draws yearly rainfall as one line whose colour depends on its height in the plot, with a colour
 * key and a trackball that shows text alone. initState sets up the trackball and the bare values;
 * build then pairs the values with years, gives the line a banded brush and lays the key over the
 * chart. The bands are shares of the plot's height and not rainfall amounts, so the range of the y
 * axis decides which values fall in which colour.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/line/line_samples.h"
#include "gallery/samples/chart/cartesian_charts/colour_key_annotation.h"

#include "charts/cartesian/line_series.h"

namespace {

struct _LineZoneData {
    QDate x;
    double y;
};

// Both the line's brush and the key take their colours from these constants, so the two stay in
// step when one is changed.
constexpr QRgb kHigh = 0xFF0408C3;
constexpr QRgb kMedium = 0xFF1A7017;
constexpr QRgb kLow = 0xFFE50B0A;

class _LineZoneState : public SampleViewState {
public:
    void initState() override
    {
        // Made once for the state and handed to each chart that build makes, so these settings
        // outlast a rebuild.
        _trackballBehavior = cartesian_sample::makeTrackball();
        _trackballBehavior->lineVisible = false;
        _trackballBehavior->markerVisible = false;
        _trackballBehavior->canShowMarker = false; // the box holds the text alone
        // The point's x label, " : " and its value label.
        _trackballBehavior->format = QStringLiteral("point.x : point.y");
        // Yearly rainfall from 1950 to 2010, in millimetres.
        _chartData = {30.87, 31.25, 28.31, 26.15, 27.74, 28.96, 30.41, 32.12, 33.05, 31.73, 29.44,
                      27.62, 26.48, 25.38, 27.09, 29.87, 31.56, 33.41, 34.12, 32.67, 30.25, 28.74,
                      27.31, 28.92, 30.64, 32.88, 34.96, 33.27, 31.02, 29.35, 27.86, 26.71, 28.15,
                      29.96, 31.48, 32.79, 30.93, 29.12, 27.54, 26.39, 27.98, 29.73, 31.65, 33.84,
                      32.41, 30.57, 28.83, 27.17, 28.46, 30.08, 31.91, 33.36, 32.02, 30.44, 28.67,
                      27.89, 29.18, 31.24, 32.3,  31.37, 30.1};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildLineZoneChart(); }

private:
    charts::CartesianChart *_buildLineZoneChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        d.primaryXAxis.dateFormat = QStringLiteral("yyyy");
        d.primaryXAxis.interval = 10;
        d.primaryXAxis.intervalType = charts::DateTimeIntervalType::Years;
        d.primaryYAxis = cartesian_sample::valueAxisWithClearTicks();
        // The colour bands rest on this range. It spans 12, so a third is 4: blue lies above 32,
        // green from 28 to 32 and red below 28. A new minimum or maximum moves those limits.
        d.primaryYAxis.minimum = 24;
        d.primaryYAxis.maximum = 36;
        d.primaryYAxis.interval = 2;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}mm");
        d.series = {_getLineZoneSeries()};
        // The description is moved away here, so its settings must be complete by now; the key is
        // added to the chart itself.
        auto *chart = cartesian_sample::newChart(std::move(d), {_trackballBehavior});
        auto key = std::make_shared<ColourKeyAnnotation>();
        key->rows = {{QColor::fromRgba(kHigh), QStringLiteral(" High")},
                     {QColor::fromRgba(kMedium), QStringLiteral(" Medium")},
                     {QColor::fromRgba(kLow), QStringLiteral(" Low")}};
        // The key has one x position for both orientations, but its own height and box size for
        // each.
        key->xPercent = 85;
        key->yPercentLandscape = 17;
        key->yPercentPortrait = 14;
        key->landscapeBox = QSizeF(60, 42);
        key->portraitBox = QSizeF(80, 60);
        chart->addAnnotation(key);
        return chart;
    }

    std::shared_ptr<charts::LineSeries> _getLineZoneSeries() const
    {
        auto line = cartesian_sample::series<charts::LineSeries>();
        std::vector<QDate> years;
        std::vector<double> rainfall;
        for (const _LineZoneData &row : getData()) {
            years.push_back(row.x);
            rainfall.push_back(row.y);
        }
        line->data = cartesian_sample::dates(years, rainfall);
        line->animationDuration = 2500;
        // Blue in the top third of the plot, green in the middle, red at the bottom.
        line->onCreateShader = [](const QRectF &rect) {
            // The gradient runs straight down, as x is 0.5 at both ends. Two colours share the
            // offset 0.333333, and two share 0.666666, which makes the change abrupt; with offsets
            // apart the colours would blend between them.
            return QBrush(cartesian_sample::bandGradient(rect, {0.5, 0}, {0.5, 1},
                                                         {{0.0, kHigh},
                                                          {0.333333, kHigh},
                                                          {0.333333, kMedium},
                                                          {0.666666, kMedium},
                                                          {0.666666, kLow},
                                                          {0.999999, kLow}}));
        };
        return line;
    }

    // The year comes from a value's position: index 0 is 1950, index 2 is 1952 with 28.31, and the
    // last of the 61 values, index 60, is 2010. Inserting or removing a value shifts the years of
    // those after it.
    std::vector<_LineZoneData> getData() const
    {
        std::vector<_LineZoneData> data;
        for (size_t i = 0; i < _chartData.size(); ++i)
            data.push_back({QDate(1950 + int(i), 1, 1), _chartData[i]});
        return data;
    }

    std::shared_ptr<charts::TrackballBehavior> _trackballBehavior;
    std::vector<double> _chartData;
};

} // namespace

std::unique_ptr<ViewState> LineZone::createState() const
{
    return std::make_unique<_LineZoneState>();
}

/*
 * Draws the highest and lowest temperatures of twelve months as two curves, with the seasons and
 * the whole year as grouped labels on the category axis. The months, both value lists and the
 * labels are set up in initState. The labels name their first and last month, and build turns
 * those names into axis positions by looking them up in the month list, so the month list has to
 * be in place before build runs.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include <optional>
#include <stdexcept>

namespace multi_level_labels {
namespace {

// A label over the months from start to end, both included.
struct CategoryLabel {
    // Both names have to match an entry of _months exactly, since they are looked up there.
    QString start;
    QString end;
    QString text;
    // Tier of the label: the seasons share 0 and the year uses 1, so its span can overlap theirs.
    int level = 0;
};

class _MultiLevelLabelsSampleState : public FeatureSampleState {
public:
    void initState() override
    {
        // Starting with December keeps each season in one unbroken run: "Summer" covers positions
        // 0 to 2. With January first it would run from 11 back to 1. The two value lists follow
        // the same order, one number for each month.
        _months = {"Dec", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov"};
        _low = {18.5, 20.2, 20.1, 18.8, 16, 12.7, 10.9, 9.6, 10, 12.4, 14.6, 16.7};
        _high = {24.9, 26.1, 25.5, 24.2, 21.8, 19.2, 16.8, 16.4, 17.5, 20, 21.9, 23.2};
        _labels = {{"Dec", "Feb", "Summer", 0},
                   {"Mar", "May", "Autumn", 0},
                   {"Jun", "Aug", "Winter", 0},
                   {"Sep", "Nov", "Spring", 0},
                   {"Dec", "Nov", "Year - 2020", 1}};
        _selectedMultilevelBorderType = charts::MultiLevelBorderType::Rectangle;
        _isAxisBorderEnabled = true;
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        // The optionals are tested for holding a value, not for what they hold: a border set to
        // false passes this check and gives width 0 below.
        if (!_selectedMultilevelBorderType || !_isAxisBorderEnabled || !model)
            throw std::logic_error("the multi-level labels sample is not initialised");
        auto chart = cartesian_sample::description(charts::AxisKind::Category);
        charts::ChartAxis &x = chart.primaryXAxis;
        x.interval = 1;
        x.axisLineWidth = 0;
        x.majorTickSize = 0;
        x.borderWidth = *_isAxisBorderEnabled ? 1 : 0;
        x.multiLevelBorderType = *_selectedMultilevelBorderType;
        x.multiLevelBorderWidth = 1;
        // Positions count from 0: "Mar" to "May" becomes 3 to 5, and "Dec" to "Nov" becomes 0 to
        // 11. A name that is not in _months would give -1 without any error.
        for (const CategoryLabel &label : _labels)
            x.multiLevelLabels.push_back({double(_months.indexOf(label.start)),
                                          double(_months.indexOf(label.end)), label.text, label.level});
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
        chart.primaryYAxis.minimum = 5;
        chart.primaryYAxis.maximum = 30;
        chart.primaryYAxis.interval = 5;
        chart.series = _getDefaultDateTimeSeries();
        auto tooltip = ChartSampleDefaults::gallery().makeTooltip();
        tooltip->format = QStringLiteral("point.x : point.y");
        return showChart(std::move(chart), tooltip);
    }
    void dispose() override
    {
        _months.clear();
        _low.clear();
        _high.clear();
        _labels.clear();
        FeatureSampleState::dispose();
    }

private:
    charts::SeriesList _getDefaultDateTimeSeries() const
    {
        charts::SeriesList list;
        // The pairs hold copies of the two vectors, and the braced list lives until the loop ends,
        // so the references stay valid. "High" is added before "Low".
        for (const auto &[name, values] :
             {std::pair{QStringLiteral("High"), _high}, std::pair{QStringLiteral("Low"), _low}}) {
            auto spline = cartesian_sample::series<charts::SplineSeries>(name);
            spline->splineType = charts::SplineType::Natural;
            spline->markerSettings.isVisible = true;
            spline->data = cartesian_sample::categories(_months, values);
            list.push_back(spline);
        }
        return list;
    }

    // The data records: month, lowest and highest temperature.
    QStringList _months;
    std::vector<double> _low;
    std::vector<double> _high;
    std::vector<CategoryLabel> _labels;
    std::optional<charts::MultiLevelBorderType> _selectedMultilevelBorderType;
    std::optional<bool> _isAxisBorderEnabled;
};

} // namespace
} // namespace multi_level_labels

std::unique_ptr<ViewState> MultiLevelLabelsSample::createState() const
{
    return std::make_unique<multi_level_labels::_MultiLevelLabelsSampleState>();
}

/*
 * Draws four years of monthly values as a line over a large pale text, with a trackball for
 * reading single points. The data, axes and watermark come from static functions, so the trackball
 * is the only thing this state itself keeps between builds. A build shows the description first
 * and then, if the chart is new, adds the watermark to it.
 */
#include "charts/cartesian/data_annotation.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/trackball_behavior.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include <QDateTime>

namespace {

class _AnnotationDefaultState : public CartesianSampleState {
public:
    void initState() override
    {
        // Made once here and passed to showChart on each build, so rebuilds keep the same
        // trackball and its settings.
        _trackballBehavior = std::make_shared<charts::TrackballBehavior>();
        _trackballBehavior->enable = true;
        _trackballBehavior->format = QStringLiteral("point.x : point.y");
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        // Read before showChart, after which a chart exists; it keeps rebuilds from stacking a
        // second text on the first.
        const bool first = !chart();
        charts::CartesianChart *shown = showChart(_buildDefaultAnnotationChart(), _trackballBehavior);
        if (first)
            shown->addAnnotation(_watermark());
        return shown;
    }

private:
    static charts::CartesianChartDescription _buildDefaultAnnotationChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // The x values are made with fromDateTime, so the axis has to be of the date kind.
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::DateTime);
        // The dollar sign is plain text in front of the {value} placeholder.
        chart.primaryYAxis.labelFormat = QStringLiteral("${value}");
        // The values run from 1.05 to 1.25, so these limits leave space below and above the line.
        chart.primaryYAxis.minimum = 0.95;
        chart.primaryYAxis.maximum = 1.3;
        chart.series = _getAnnotationLineSeries();
        return chart;
    }
    static charts::SeriesList _getAnnotationLineSeries()
    {
        const std::vector<double> values{
            1.13, 1.12, 1.08, 1.12, 1.1,  1.12, 1.1,  1.12, 1.12, 1.1,  1.06, 1.09, // 2015
            1.09, 1.09, 1.14, 1.14, 1.12, 1.11, 1.11, 1.11, 1.12, 1.1,  1.08, 1.05, // 2016
            1.08, 1.06, 1.07, 1.09, 1.12, 1.14, 1.17, 1.18, 1.18, 1.16, 1.18, 1.2,  // 2017
            1.25, 1.22, 1.23, 1.21, 1.17, 1.17, 1.17, 1.17, 1.16, 1.13, 1.14, 1.15}; // 2018
        // One x per value, counted in months from January 2015: index 22 gives 2016-11-01 and
        // index 47, the last, 2018-12-01. A value added at the end gets the next month by itself.
        std::vector<double> months;
        for (size_t i = 0; i < values.size(); ++i)
            months.push_back(charts::SeriesData::fromDateTime(QDateTime(QDate(2015, 1, 1).addMonths(int(i)), QTime(0, 0))));
        auto line = ChartSampleDefaults::gallery().cartesianSeries<charts::LineSeries>();
        line->data = sample_data::numbers(months, values);
        line->color = QColor::fromRgba(0xFFF27507);
        return {line};
    }
    // The pale currency text centred on 2016-11-01 / 1.12, behind the line.
    static std::shared_ptr<charts::DataAnnotation> _watermark()
    {
        auto text = std::make_shared<charts::DataAnnotation>();
        text->x = QDateTime(QDate(2016, 11, 1), QTime(0, 0));
        text->y = 1.12;
        text->coordinateUnit = charts::AnnotationUnit::Point;
        text->region = charts::AnnotationRegion::Chart;
        text->alignment = Qt::AlignCenter;
        text->text = QStringLiteral("€ - $ ");
        text->textStyle = charts::TextStyle(80, true);
        // Alpha 0x99 is 153 of 255, so the text is 60% opaque.
        text->textStyle.color = QColor::fromRgba(0x99D8E1E3);
        text->layer = charts::AnnotationLayer::BehindSeries;
        return text;
    }

    std::shared_ptr<charts::TrackballBehavior> _trackballBehavior;
};

} // namespace

std::unique_ptr<ViewState> AnnotationDefault::createState() const
{
    return std::make_unique<_AnnotationDefaultState>();
}

/*
 * Shows a column chart with a small pie of the same figures laid over it as an annotation. Both
 * are filled from one constant table. The first build creates the hidden pie widget and adds the
 * annotation that draws it; each build sets the pie's series again, so the order is chart, pie,
 * annotation, as each needs the one before.
 */
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/data_annotation.h"
#include "charts/circular/circular_chart.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

struct _Share {
    const char *x;
    double y;
    QRgb color;
};
// Feeds both the columns and the pie, so a row's slice and column share name, value and colour.
// The names pass through fromLatin1 and must stay within Latin-1.
const _Share kShares[] = {{"Facebook", 90, 0xFF003F5C}, {"Twitter", 60, 0xFFF27507},
                          {"Instagram", 51, 0xFF593B54}, {"Snapchat", 50, 0xFFD94350}};

class _AnnotationWatermarkState : public CartesianSampleState {
public:
    QWidget *build() override { return _buildWatermarkAnnotationChart(); }

private:
    charts::CartesianChart *_buildWatermarkAnnotationChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto chart = look.cartesianChart();
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        chart.primaryYAxis.isVisible = false;
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 120;
        chart.series = _getWatermarkAnnotationSeries();
        // Asked before showChart, because afterwards there is a chart and the answer would be no
        // even on the first build.
        const bool first = !this->chart();
        charts::CartesianChart *shown = showChart(std::move(chart));
        // The pie: the engine's circular chart, drawn into a 100 x 100 box centred on
        // "Instagram" / 85.
        if (!_pie) {
            _pie = look.newChart<charts::CircularChart>();
            // The chart as parent deletes the pie with it, and the QPointer then turns null
            // instead of dangling.
            _pie->setParent(shown);
            _pie->hide();
            _pie->resize(100, 100);
            _pie->setAnimationsEnabled(false);
        }
        charts::CircularSeries pie = look.pieSeries();
        for (const _Share &share : kShares) {
            charts::CircularPoint point(QString::fromLatin1(share.x), share.y);
            point.color = QColor::fromRgba(share.color);
            // The text is the raw value, 90 giving 90%, not the slice's part of the circle: the
            // four values add up to 251, so that slice takes about 36% of it.
            point.text = QString::number(share.y) + QLatin1Char('%');
            pie.points.push_back(point);
        }
        pie.radiusPercent = 90;
        pie.dataLabels = look.pointDataLabels();
        pie.dataLabels.textColor = Qt::white;
        pie.dataLabels.fontSize = 10;
        pie.dataLabels.collision = charts::LabelCollision::None;
        _pie->setSeries(pie);
        // Added once, as each rebuild would otherwise lay another annotation on the chart; later
        // builds reach the drawn pie through setSeries on the same object.
        if (first) {
            auto annotation = std::make_shared<charts::DataAnnotation>();
            annotation->x = QStringLiteral("Instagram");
            // In axis units: the centre sits above the third column, which ends at 51 on an axis
            // that goes up to 120.
            annotation->y = 85;
            annotation->coordinateUnit = charts::AnnotationUnit::Point;
            annotation->region = charts::AnnotationRegion::Chart;
            annotation->alignment = Qt::AlignCenter;
            annotation->size = QSizeF(100, 100);
            annotation->content = charts::DataAnnotation::chartContent(_pie);
            shown->addAnnotation(annotation);
        }
        return shown;
    }
    static charts::SeriesList _getWatermarkAnnotationSeries()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto column = look.cartesianSeries<charts::ColumnSeries>();
        for (const _Share &share : kShares) {
            column->data.categories.append(QString::fromLatin1(share.x));
            column->data.y.push_back(share.y);
            column->data.pointColors.push_back(QColor::fromRgba(share.color));
        }
        column->columnWidth = 0.8;
        column->enableTooltip = false;
        column->dataLabelSettings = look.cartesianDataLabels();
        column->dataLabelSettings.textStyle = charts::TextStyle(10);
        column->dataLabelSettings.textStyle.color = Qt::white;
        column->dataLabelSettings.labelAlignment = charts::DataLabelAlignment::Top;
        return {column};
    }

    QPointer<charts::CircularChart> _pie;
};

} // namespace

std::unique_ptr<ViewState> AnnotationWatermark::createState() const
{
    return std::make_unique<_AnnotationWatermarkState>();
}

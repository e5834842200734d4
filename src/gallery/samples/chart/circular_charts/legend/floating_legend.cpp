/*
 * Shows a pie with its slices pulled apart and a word painted over its centre. The word is an
 * annotation whose paint callback runs later, when the chart draws, and reads the chart's theme
 * through a captured pointer. The state has no fields of its own, so build() alone sets up the
 * chart.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/legend/circular_legend_samples.h"

#include "charts/circular/circular_chart.h"

#include <QPainter>

namespace {

class _CircularFloatingLegendState : public SampleViewState {
public:
    QWidget *build() override { return _buildCircularChart(); }

private:
    charts::CircularChart *_buildCircularChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        chart->addBehavior(look.makeTooltip());
        // The chart must exist before this call, since the annotation keeps its address.
        chart->setCircularAnnotations({_centreText(chart)});
        chart->setSeries(_getStackedAreaSeries());
        return chart;
    }

    // "Floating" in bold, size 14, centred in a box of 80 x 80.
    static charts::CircularAnnotation _centreText(const charts::CircularChart *chart)
    {
        charts::CircularAnnotation annotation;
        // The size can be zero because the callback uses just the centre of its box: with the
        // centre at (200, 150) the text gets the square from (160, 110) to (240, 190).
        annotation.widthPercent = 0;
        annotation.heightPercent = 0;
        // The raw pointer ties the callback to the chart's lifetime; do not hand this annotation
        // to anything that outlives the chart.
        annotation.paint = [chart](QPainter &painter, const QRectF &box) {
            const QRectF square(box.center() - QPointF(40, 40), QSizeF(80, 80));
            charts::TextStyle style{14, true};
            painter.setFont(style.font());
            // Read at each paint, so a theme set after build() still colours the text.
            painter.setPen(chart->theme().text);
            painter.drawText(square, Qt::AlignCenter, QStringLiteral("Floating"));
        };
        return annotation;
    }

    static charts::CircularSeries _getStackedAreaSeries()
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.explode = true;
        series.explodeAll = true;
        series.explodeOffsetPercent = 3;
        series.startAngle = 120;
        series.endAngle = 120;
        series.animationMs = 2500;
        // The values add up to 99.9; the last slice alone takes about 78% of the circle.
        series.points = {{QStringLiteral("Medical Care"), 8.49},  {QStringLiteral("Housing"), 2.4},
                         {QStringLiteral("Transportation"), 4.44}, {QStringLiteral("Education"), 3.11},
                         {QStringLiteral("Electronics"), 3.06},   {QStringLiteral("Other Personal"), 78.4}};
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        series.dataLabels.position = charts::LabelPosition::Outside;
        return series;
    }
};

} // namespace

std::unique_ptr<ViewState> CircularFloatingLegend::createState() const
{
    return std::make_unique<_CircularFloatingLegendState>();
}

/*
 * Shows one column series whose tooltip is painted by hand: a picture chosen by the point's index,
 * then the value as a percentage. initState makes the tooltip and its painting callback once, and
 * build passes that same tooltip to showChart each time, with a new description. The callback
 * carries its own copy of the y values, so painting reads no member of the state.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/tooltip/tooltip_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_column_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

class _TooltipTemplateState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        _tooltipBehavior->color = QColor::fromRgba(0xFFBDBDBD);
        // _paintTemplate lays out its content with fixed widths for this size, so the two have to
        // be changed together.
        _tooltipBehavior->builderSize = QSizeF(70, 40);
        chartData = sample_data::categories({"YouTube", "Twitter", "Instagram", "Snapchat", "Facebook"}, {51, 42, 63, 61, 74});
        // The invalid QColor() keeps Instagram's place in the list; without it the colours of
        // Snapchat and Facebook would each move up by one category.
        chartData.pointColors = {QColor::fromRgba(0xFFC02127), QColor::fromRgba(0xFF1A9DEB), QColor(),
                                 QColor::fromRgba(0xFFFEFA37), QColor::fromRgba(0xFF2F6BA7)};
        // The y values are copied at this moment, so chartData must be filled first, and a later
        // change to it does not reach the tooltip. As this is not captured, the callback does not
        // depend on the state still being alive or on chartData after dispose.
        _tooltipBehavior->builder = [values = chartData.y](QPainter &painter, const QRectF &box,
                                                           const charts::TooltipRenderArgs &args) {
            _paintTemplate(painter, box, args.pointIndex,
                           charts::SeriesData::at(values, args.pointIndex));
        };
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildTooltipTemplateChart(), _tooltipBehavior); }
    void dispose() override
    {
        chartData = {};
        SampleViewState::dispose();
    }

private:
    // A grey 70 x 40 box: the point's picture, then its value and "%".
    static void _paintTemplate(QPainter &painter, const QRectF &box, int pointIndex, double value)
    {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath frame;
        frame.addRoundedRect(box, 6, 6);
        painter.fillPath(frame, QColor::fromRgba(0xFFBDBDBD));
        const QRectF row = box.adjusted(4, 0, 0, 0);
        // With a 70 x 40 box at the origin, row runs from x 4 to 70 and the picture covers x 4 to
        // 39 and y 5 to 35. That leaves 31 for the text, from x 39 to 70.
        const QRectF picture(row.left(), row.center().y() - 15, 35, 30);
        // Hints add up, so antialiasing stays on; this one smooths the image as it is scaled to 35
        // x 30.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(picture, social_pictures::pictureFor(pointIndex));
        QFont font = painter.font();
        font.setPointSizeF(12);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The text is centred in what the picture leaves free; a value of 51 is drawn as "51%".
        painter.drawText(QRectF(picture.right(), row.top(), row.right() - picture.right(), row.height()), Qt::AlignCenter,
                         QString::number(value) + QLatin1Char('%'));
    }

    charts::CartesianChartDescription _buildTooltipTemplateChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis.majorTickSize = 0;
        // The axis ends well above the highest value, 74, at a multiple of the interval of 20.
        chart.primaryYAxis.maximum = 120;
        chart.primaryYAxis.interval = 20;
        chart.series = _getMarkeSeries();
        return chart;
    }
    charts::SeriesList _getMarkeSeries() const
    {
        auto column = ChartSampleDefaults::gallery().cartesianSeries<charts::ColumnSeries>();
        column->data = chartData;
        column->gradient = FeatureColumnPainter::seriesGradient();
        column->animationDuration = 0;
        column->pointPainter = std::make_shared<FeatureColumnPainter>();
        return {column};
    }

    // Made in initState, so it must run before the first build.
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
    charts::SeriesData chartData;
};

} // namespace

std::unique_ptr<ViewState> TooltipTemplate::createState() const
{
    return std::make_unique<_TooltipTemplateState>();
}

/*
 * Shows five columns whose data labels are painted by a function instead of being plain text. The
 * state's build() asks for the chart description, which in turn asks for the series, and hands the
 * result to showChart(). The series carries paintLabelTemplate() as its label builder, so the
 * painting code knows its point only through the arguments and needs nothing from the state.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_column_painter.h"

#include <QPainter>

namespace {

// A picture above the point's percentage, in a 50 x 50 box moved down by 8.
void paintLabelTemplate(QPainter &painter, const QRectF &box, const charts::DataLabelRenderArgs &args)
{
    // The picture's height of 35 and the text's 15 add up to the frame's 50, so changing one means
    // changing the other.
    const QRectF frame = box.translated(0, 8);
    const QImage picture = social_pictures::pictureFor(args.pointIndex);
    const QRectF pictureBox(frame.left(), frame.top(), frame.width(), 35);
    // The limit of 30 x 45 is first cut to the 50 x 35 picture box, giving 30 x 35. A square
    // picture therefore becomes 30 x 30 and, once centred, starts 10 from the left and 2.5 from
    // the top of that box.
    const QSizeF pictureSize = QSizeF(picture.size()).scaled(QSizeF(30, 45).boundedTo(pictureBox.size()), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(pictureBox.center() - QPointF(pictureSize.width() / 2, pictureSize.height() / 2), pictureSize),
                      picture);
    // Changing a copy of the painter's font keeps its family and weight; only the size differs.
    QFont font = painter.font();
    font.setPointSizeF(10);
    painter.setFont(font);
    painter.drawText(QRectF(frame.left(), frame.top() + 35, frame.width(), 15), Qt::AlignCenter,
                     QString::number(args.value) + QLatin1Char('%'));
}

class _DataLabelTemplateState : public CartesianSampleState {
public:
    QWidget *build() override { return showChart(_buildDataLabelTemplateChart()); }

private:
    static charts::CartesianChartDescription _buildDataLabelTemplateChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis.majorTickSize = 0;
        // The highest value is 74, so 46 units stay free above the tallest column for its picture
        // and text.
        chart.primaryYAxis.maximum = 120;
        chart.primaryYAxis.interval = 20;
        chart.series = _getMarkeSeries();
        return chart;
    }
    static charts::SeriesList _getMarkeSeries()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto column = look.cartesianSeries<charts::ColumnSeries>();
        column->data = sample_data::categories({"YouTube", "Twitter", "Instagram", "Snapchat", "Facebook"},
                                               {51, 42, 63, 61, 74});
        // Colours pair with the categories by position. The invalid third entry holds Instagram's
        // place, so that Snapchat and Facebook keep their own colours.
        column->data.pointColors = {QColor::fromRgba(0xFFC02127), QColor::fromRgba(0xFF1A9DEB), QColor(),
                                    QColor::fromRgba(0xFFFEFA37), QColor::fromRgba(0xFF2F6BA7)};
        column->gradient = FeatureColumnPainter::seriesGradient();
        column->animationDuration = 0;
        column->enableTooltip = false;
        column->pointPainter = std::make_shared<FeatureColumnPainter>();
        column->dataLabelSettings = look.cartesianDataLabels();
        column->dataLabelSettings.builder = &paintLabelTemplate;
        // The 50 x 50 box and the 8 it is moved down by: the label keeps clear of
        // its column, which would otherwise cut the percentage's lower part.
        column->dataLabelSettings.builderSize = QSizeF(50, 58);
        return {column};
    }

};

} // namespace

std::unique_ptr<ViewState> DataLabelTemplate::createState() const
{
    return std::make_unique<_DataLabelTemplateState>();
}

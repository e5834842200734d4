/*
 * Draws three step counts against a goal of 6000, two of them beyond it, with the goal written in
 * the centre. The records made in initState() feed both the series and the tooltip, which are
 * matched by point index. Each build makes a new chart and gives the state's one tooltip a new
 * callback with its own copy of the records.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/radial_bar/radial_bar_samples.h"
#include "gallery/samples/chart/sample_formats.h"

#include "charts/circular/circular_chart.h"
#include "charts/core/number_format.h"

#include <QPainter>

namespace overfilled_radial_bar {

// One bar's data. x is the two-line caption that becomes the point's name, while text is the short
// name the tooltip shows.
struct _OverfilledRadialBarData {
    QString x;
    int y = 0;
    QColor color;
    QString text;
};

namespace {

class _OverfilledRadialBarState : public SampleViewState {
public:
    void initState() override
    {
        _tooltip = ChartSampleDefaults::gallery().makeTooltip();
        _chartData = {{QStringLiteral("Low \n3.5k/6k"), 3500, QColor::fromRgba(0xFFEB618F), QStringLiteral("Low")},
                      {QStringLiteral("Average \n7.2k/6k"), 7200, QColor::fromRgba(0xFF9184CA),
                       QStringLiteral("Average")},
                      {QStringLiteral("High \n10.5k/6k"), 10500, QColor::fromRgba(0xFF45BBA1),
                       QStringLiteral("High")}};
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildAngleRadialBarChart(); }

    void dispose() override
    {
        // The tooltip callback is unaffected by this, as it works on its own copy.
        _chartData.clear();
        SampleViewState::dispose();
    }

private:
    charts::CircularChart *_buildAngleRadialBarChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        charts::LegendSettings legend = look.legend();
        legend.iconSize = QSizeF(20, 20);
        // Legend items do not hide their bars in this sample.
        legend.toggleSeriesVisibility = false;
        legend.overflowMode = charts::LegendOverflowMode::Wrap;
        chart->setLegend(legend);
        // The text of the state's record at the point, then its value in the
        // locale's compact currency form.
        _tooltip->onTooltipRender = [data = _chartData](charts::TooltipRenderArgs &args) {
            // An index outside the copied records leaves the tooltip's text unchanged.
            if (args.pointIndex < 0 || args.pointIndex >= int(data.size()))
                return;
            const _OverfilledRadialBarData &record = data[args.pointIndex];
            args.text =
                record.text + QStringLiteral(" : ") +
                charts::NumberFormatter(sample_formats::sampleLocale()).formatCompactCurrency(record.y);
        };
        chart->addBehavior(_tooltip);
        chart->setCircularAnnotations({_goal(chart)});
        chart->setSeries(_getRadialBarSeries());
        return chart;
    }

    // "Goal -" over "6k steps/day" in the centre.
    static charts::CircularAnnotation _goal(const charts::CircularChart *chart)
    {
        charts::CircularAnnotation goal;
        goal.heightPercent = 45;
        goal.widthPercent = 65;
        goal.sizeUnit = charts::CircularAnnotation::SizeUnit::HalfShorterSide;
        // The chart's pointer is kept instead of its theme, so the text colour is read at each
        // painting and follows a theme change. The callback must not outlive that chart, which is
        // why the annotation is given to the same chart.
        goal.paint = [chart](QPainter &painter, const QRectF &box) {
            const QFont title = charts::TextStyle(15, true).font();
            const QFont detail = charts::TextStyle(10, true).font();
            const double titleHeight = QFontMetricsF(title).height();
            const double detailHeight = QFontMetricsF(detail).height();
            const double gap = 4; // the empty element between the two texts
            double top = box.center().y() - (titleHeight + gap + detailHeight) / 2;
            painter.setPen(chart->theme().text);
            painter.setFont(title);
            painter.drawText(QRectF(box.left(), top, box.width(), titleHeight), Qt::AlignCenter,
                             QStringLiteral("Goal -"));
            top += titleHeight + gap;
            painter.setFont(detail);
            // The detail line gets three box widths, one extra on each side, so text wider than
            // the box still fits and stays centred. A box from 100 to 160 gives a rectangle from
            // 40 to 220, and both have their middle at 130.
            painter.drawText(QRectF(box.left() - box.width(), top, 3 * box.width(), detailHeight),
                             Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("6k steps/day"));
        };
        return goal;
    }

    // Two values pass the maximum of 6000: their bars run on past the full turn.
    charts::CircularSeries _getRadialBarSeries() const
    {
        charts::CircularSeries series = ChartSampleDefaults::gallery().radialBarSeries();
        // 3500 of 6000 gives 210 degrees, 7200 gives 1.2 turns or 432 degrees, and 10500 gives
        // 1.75 turns or 630 degrees.
        series.maximumValue = 6000;
        series.radiusPercent = 100;
        series.innerRadiusPercent = 50;
        series.gapPercent = 3;
        // Points are added in the order of the records, which the tooltip relies on when it looks
        // up a record by point index.
        for (const _OverfilledRadialBarData &record : _chartData) {
            charts::CircularPoint point(record.x, record.y);
            point.color = record.color;
            point.text = record.text;
            series.points.push_back(point);
        }
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltip;
    std::vector<_OverfilledRadialBarData> _chartData;
};

} // namespace

} // namespace overfilled_radial_bar

std::unique_ptr<ViewState> OverfilledRadialBar::createState() const
{
    return std::make_unique<overfilled_radial_bar::_OverfilledRadialBarState>();
}

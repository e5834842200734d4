/*
 * Shows four stacked line series over six categories and paints the trackball boxes itself. build
 * shows the chart and then exchanges its trackball for one made from the current mode.
 * _buildTrackball chooses the box size and the callback by that mode, and both callbacks end in
 * _paintEntry, which draws one line for each point it is given. The sizes and the painting rest on
 * the same line height and padding, so a change to one has to be carried into the other.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/trackball/trackball_look.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/trackball/trackball_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include <QPainter>
#include <QPainterPath>

namespace customized_trackball {

// The box of one trackball entry: rounded, dark, with one line per tracked point
// (its series' dot, name and value in dollars).
constexpr double kLineHeight = 18;
// With 8 of padding on either side, 88 is left for the dot, the name and the value.
constexpr double kBoxWidth = 104;

// The caller must provide a box tall enough for the points, 18 for each plus 8 of padding, as the
// height is not checked here. With no points only the empty frame is drawn.
void _paintEntry(QPainter &painter, const QRectF &box, const std::vector<charts::TrackballPoint> &points)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(box, 6, 6);
    painter.fillPath(frame, QColor::fromRgba(0xE6303030));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    for (size_t i = 0; i < points.size(); ++i) {
        const charts::TrackballPoint &p = points[i];
        // Line i starts 4 + 18 * i below the top of the box. In a grouped box 80 high the fourth
        // line, i = 3, runs from 58 to 76 and leaves 4 free at the bottom.
        const QRectF line(box.left() + 8, box.top() + 4 + double(i) * kLineHeight, box.width() - 16,
                          kLineHeight);
        // Without a pen the dot gets no outline; the white pen is set again below because text is
        // drawn with the pen.
        painter.setPen(Qt::NoPen);
        painter.setBrush(p.color);
        // The dot has a radius of 4 and covers the first 8 of the line, so the name, starting at
        // 12, keeps a gap of 4.
        painter.drawEllipse(QPointF(line.left() + 4, line.center().y()), 4, 4);
        painter.setPen(Qt::white);
        painter.drawText(line.adjusted(12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, p.seriesName);
        // Name and value share one line, aligned to opposite ends, so together they have to fit
        // its width.
        painter.drawText(line, Qt::AlignVCenter | Qt::AlignRight,
                         QLatin1Char('$') + QString::number(p.yValue));
    }
}

class _TrackballTemplateState : public CartesianSampleState {
public:
    void initState() override
    {
        _modeList = {QStringLiteral("floatAllPoints"), QStringLiteral("groupAllPoints"),
                     QStringLiteral("nearestPoint")};
        _isTemplate = true;
        _mode = charts::TrackballDisplayMode::FloatAllPoints;
        // The other three value lists follow the order of these six categories and need an entry
        // for each.
        _chartData = sample_data::categories({"Food", "Transport", "Medical", "Clothes", "Books", "Others"},
                                             {55, 33, 43, 32, 56, 23});
        _yValue = {40, 45, 23, 54, 18, 54};
        _secondSeriesYValue = {45, 54, 20, 23, 43, 33};
        _thirdSeriesYValue = {48, 28, 34, 54, 55, 56};
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        auto *chart = showChart(_buildTrackballTemplateChart());
        trackball_samples::replaceTrackball(*chart, _trackballBehavior, _buildTrackball());
        return chart;
    }
    void dispose() override
    {
        _modeList.clear();
        _chartData = {};
        SampleViewState::dispose();
    }

private:
    std::shared_ptr<charts::TrackballBehavior> _buildTrackball() const
    {
        auto trackball = trackball_samples::trackball(_mode, 2000);
        trackball->markerVisible = true; // all four series show markers
        // Without the template no builder is set, and the trackball keeps its own boxes.
        if (!_isTemplate)
            return trackball;
        // One box per entry: per point when floating or nearest, one for all when grouped.
        trackball->builderSize = QSizeF(kBoxWidth, kLineHeight + 8);
        // Wrapping the one point in a list lets single and grouped boxes share _paintEntry.
        // Nothing is captured, so the callback does not depend on this state.
        trackball->builder = [](QPainter &painter, const QRectF &box, const charts::TrackballPoint &point) {
            _paintEntry(painter, box, {point});
        };
        if (_mode == charts::TrackballDisplayMode::GroupAllPoints) {
            // This overrides the size for a single line, 26, with 4 * 18 + 8 = 80. The 4 is the
            // number of series in _getDefaultTrackballSeries and has to change with it.
            trackball->builderSize = QSizeF(kBoxWidth, 4 * kLineHeight + 8);
            trackball->groupBuilder = [](QPainter &painter, const QRectF &box,
                                         const std::vector<charts::TrackballPoint> &points) {
                _paintEntry(painter, box, points);
            };
        }
        return trackball;
    }

    charts::CartesianChartDescription _buildTrackballTemplateChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.legend.toggleSeriesVisibility = false;
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Category);
        // The limit must hold the stacked total and not just single values: the highest is Food
        // with 55 + 40 + 45 + 48 = 188.
        chart.primaryYAxis.maximum = 200;
        // The dollar sign is plain text before the {value} placeholder, to match the amounts in
        // the boxes.
        chart.primaryYAxis.labelFormat = QStringLiteral("${value}");
        chart.series = _getDefaultTrackballSeries();
        return chart;
    }

    charts::SeriesList _getDefaultTrackballSeries() const
    {
        charts::SeriesList series;
        // The order here gives the order of the series; the pointers refer to members and serve
        // only this call.
        const std::pair<const char *, const std::vector<double> *> lines[] = {
            {"John", &_chartData.y},
            {"Andrew", &_yValue},
            {"Thomas", &_secondSeriesYValue},
            {"Mathew", &_thirdSeriesYValue}};
        for (const auto &[name, values] : lines) {
            auto line =
                ChartSampleDefaults::gallery().cartesianSeries<charts::LineSeries>(QString::fromLatin1(name));
            // The copy brings the categories along, and the next line replaces only the values.
            line->data = _chartData;
            line->data.y = *values;
            line->stacking = charts::StackingMode::Stacked;
            // All four lines carry the same group name so that they form a single stack.
            line->groupName = QStringLiteral("expenses");
            line->markerSettings.isVisible = true;
            series.push_back(line);
        }
        return series;
    }

    QStringList _modeList;
    bool _isTemplate = true;
    charts::TrackballDisplayMode _mode = charts::TrackballDisplayMode::FloatAllPoints;
    charts::SeriesData _chartData; // categories and the first series' values
    std::vector<double> _yValue;
    std::vector<double> _secondSeriesYValue;
    std::vector<double> _thirdSeriesYValue;
    // Null until the first build, then the trackball now on the chart, kept so that
    // replaceTrackball can remove it.
    std::shared_ptr<charts::TrackballBehavior> _trackballBehavior;
};

} // namespace customized_trackball

std::unique_ptr<ViewState> TrackballTemplate::createState() const
{
    return std::make_unique<customized_trackball::_TrackballTemplateState>();
}

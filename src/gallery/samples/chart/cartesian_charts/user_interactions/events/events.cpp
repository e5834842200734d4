/*
 * Shows a column chart of six categories beside or above an empty box, with handlers on its chart,
 * axis, legend, series and tooltip events. initState makes the tooltip and the data, both of which
 * build relies on. build creates the frame when there is none, shows the chart, hooks the events
 * and places the chart in the frame. Handlers are attached in two places: _hookChartEvents sets
 * those of the chart object and the shared tooltip, while the description builders set the others.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/events/event_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include <QBoxLayout>
#include <QPointer>

namespace events_sample {

// Holds the chart and an empty box: one above the other when the frame is taller
// than wide, side by side otherwise.
class _EventsFrame : public QWidget {
public:
    _EventsFrame()
    {
        auto *layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        _empty = new QWidget;
        _empty->setObjectName(QStringLiteral("emptyBox"));
        // Stretch 0 against the chart's 6 leaves the spare room to the chart; the box does not
        // grow along the layout's direction.
        layout->addWidget(_empty, 0);
    }
    void setChart(QWidget *chart)
    {
        // Inserting makes the frame the chart's parent, so this test keeps a rebuild with the same
        // chart from inserting it twice. Index 0 puts the chart ahead of the box. The chart must
        // not be null.
        if (chart->parentWidget() != this)
            static_cast<QBoxLayout *>(layout())->insertWidget(0, chart, 6);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The cast holds because the constructor installs a QBoxLayout. The comparison is strict:
        // 300 wide by 500 high stacks the two, while a square frame keeps them side by side.
        static_cast<QBoxLayout *>(layout())->setDirection(height() > width() ? QBoxLayout::TopToBottom
                                                                             : QBoxLayout::LeftToRight);
        QWidget::resizeEvent(event);
    }

private:
    QWidget *_empty = nullptr;
};

class _EventsState : public CartesianSampleState {
public:
    void initState() override
    {
        // Has to exist before build, which passes it to showChart and then sets its handler
        // through the pointer.
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        _tooltipBehavior->animationDuration = 0;
        _tooltipBehavior->canShowMarker = false;
        chartData = sample_data::categories({"China", "Brazil", "Bolivia", "Mexico", "Egypt", "Mongolia"},
                                            {0.541, 0.818, 1.51, 1.302, 2.017, 1.683});
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        // The QPointer turns null once the frame is deleted, and the next build then makes a new
        // one.
        if (!_frame)
            _frame = new _EventsFrame;
        auto *chart = showChart(_buildDefaultEventChart(), _tooltipBehavior);
        // Runs on each build. The handlers are assigned, so the new ones replace those of the
        // build before and do not pile up.
        _hookChartEvents(*chart);
        _frame->setChart(chart);
        return _frame;
    }
    void dispose() override
    {
        chartData = {};
        SampleViewState::dispose();
    }

private:
    // Each handler does its work only outside card view, and the samples run in
    // card view: every one of them returns without an effect.
    bool _inCardView() const { return isCardView; }

    // The handlers capture this state by pointer, so it must still be alive whenever the chart or
    // the tooltip calls them.
    void _hookChartEvents(charts::CartesianChart &chart)
    {
        _tooltipBehavior->onTooltipRender = [this](charts::TooltipRenderArgs &) {
            if (_inCardView())
                return;
        };
        chart.onTouchDown = [this](QPointF) {
            if (_inCardView())
                return;
        };
        chart.onTouchMove = [this](QPointF) {
            if (_inCardView())
                return;
        };
        chart.onTouchUp = [this](QPointF) {
            if (_inCardView())
                return;
        };
    }

    charts::CartesianChartDescription _buildDefaultEventChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.legend.position = charts::LegendPosition::Bottom;
        chart.legend.visible = false;
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Category);
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        chart.primaryYAxis.axisLineWidth = 0;
        chart.primaryYAxis.majorTickSize = 0;
        // Goes over pointers so that the axes inside the description are changed and not copies.
        // It must follow the replacement of the whole x axis above, which would discard a style
        // set earlier.
        for (charts::ChartAxis *axis : {&chart.primaryXAxis, &chart.primaryYAxis}) {
            axis->labelStyle = _labelStyle();
            // The label's own text, in the style above.
            axis->labelFormatter = [](double, const QString &text) { return text; };
        }
        chart.onAxisLabelTapped = [this](const charts::AxisLabelTapArgs &) {
            if (_inCardView())
                return;
        };
        chart.legend.onLegendItemRender = [this](charts::LegendRenderArgs &) {
            if (_inCardView())
                return;
        };
        chart.legend.onLegendTapped = [this](const charts::LegendTapArgs &) {
            if (_inCardView())
                return;
        };
        chart.series = _getDefaultColumnSeries();
        return chart;
    }

    static charts::TextStyle _labelStyle()
    {
        charts::TextStyle style(12);
        style.fontFamily = QStringLiteral("Roboto");
        return style;
    }

    charts::SeriesList _getDefaultColumnSeries()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto column = look.cartesianSeries<charts::ColumnSeries>(QStringLiteral("Population"));
        column->data = chartData;
        column->animationDuration = 0;
        // Replaces the label settings as a whole, so visibility and the two label handlers have to
        // be set after it.
        column->dataLabelSettings = look.cartesianDataLabels();
        column->dataLabelSettings.isVisible = true;
        column->markerSettings.isVisible = true;
        column->dataLabelSettings.onRender = [this](charts::DataLabelRenderArgs &) {
            if (_inCardView())
                return;
        };
        column->dataLabelSettings.onTap = [this](const charts::DataLabelRenderArgs &) {
            if (_inCardView())
                return;
        };
        column->onMarkerRender = [this](charts::MarkerRenderArgs &) {
            if (_inCardView())
                return;
        };
        column->onPointTap = [this](const charts::PointTapArgs &) {
            if (_inCardView())
                return;
        };
        return {column};
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
    charts::SeriesData chartData;
    QPointer<_EventsFrame> _frame;
};

} // namespace events_sample

// The caller receives ownership of a new state, and with it a separate tooltip, data set and
// frame.
std::unique_ptr<ViewState> Events::createState() const
{
    return std::make_unique<events_sample::_EventsState>();
}

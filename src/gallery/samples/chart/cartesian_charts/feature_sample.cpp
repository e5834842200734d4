/*
 * Provides the table of feature samples, an axis with plain settings, and a base state that owns
 * timers and a background screen. A timer made by startTimer passes its tick to runAction while
 * the state is mounted; dispose stops the timers, and they are destroyed together with the state.
 * whiteScreen puts the content in a single kept widget, which looks up the chart inside itself at
 * each paint to choose its background colour.
 */
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"

#include "charts/core/chart_view.h"

#include <QPainter>
#include <QVBoxLayout>

namespace feature_sample {

// The rows are built on the first call and live until the program ends, so the reference and the
// strings in it can be kept. They are grouped by source folder, not sorted by key:
// "chart_maximum_label_width" comes after "interval_type", so finding a key takes a scan rather
// than a binary search.
const std::vector<CatalogueRow> &catalogue()
{
    // Key and source path cannot be derived from one another: "local_json_data" lives in
    // "data_source/json". A state class name may carry a prefix, as in
    // "real_time_spline_chart::_LiveUpdateState" and "vertical_live_chart::_LiveUpdateState"; the
    // bare name is what follows the last "::", and on its own it does not identify a row.
    static const std::vector<CatalogueRow> rows = {
        {"axis_animation", "AxisAnimationDefault", "_AxisAnimationDefaultState",
         "axis_features/axis_animation"},
        {"axis_crossing", "AxisCrossing", "axis_crossing::_AxisCrossingState", "axis_features/axis_crossing"},
        {"edgelabel_placement", "EdgeLabel", "_EdgeLabelState", "axis_features/edge_label_placement"},
        {"handling_label_collision", "LabelAction", "_LabelActionState",
         "axis_features/handling_label_collision"},
        {"interval_type", "IntervalType", "_IntervalTypeState", "axis_features/interval_type"},
        {"chart_maximum_label_width", "ChartMaximumLabelWidth", "ChartMaximumLabelWidthState",
         "axis_features/maximum_width_for_labels"},
        {"multi_level_labels", "MultiLevelLabelsSample", "_MultiLevelLabelsSampleState",
         "axis_features/multi_level_labels"},
        {"multiple_axis_chart", "MultipleAxis", "_MultipleAxisState", "axis_features/multiple_axis_chart"},
        {"opposed_axes", "NumericOpposed", "_NumericOpposedState", "axis_features/opposed_axes"},
        {"plot_band", "PlotBandDefault", "_PlotBandDefaultState", "axis_features/plot_band"},
        {"plot_band_recurrence", "PlotBandRecurrence", "_PlotBandRecurrenceState",
         "axis_features/plot_band_recurrence"},
        {"positioning_axis_labels", "LabelCustomization", "positioning_axis_label::_AxisCrossingState",
         "axis_features/positioning_axis_label"},
        {"local_json_data", "JsonData", "_JsonDataState", "data_source/json"},
        {"local_list_data", "LocalData", "_LocalDataState", "data_source/list"},
        {"exporting_chart", "Export", "cartesian_charts/export::_ExportState", "export"},
        {"infinite_scrolling", "InfiniteScrolling", "_InfiniteScrollingState", "infinite_scrolling"},
        {"chart_with_customized_legend", "LegendCustomized", "_LegendCustomizedState",
         "legend/chart_with_customized_legend"},
        {"cartesian_legend_various_options", "CartesianLegendOptions", "_CartesianLegendOptionsState",
         "legend/legend_various_options"},
        {"localization_chart", "LocalizationChart", "_LocalizationChartState", "localization"},
        {"add_remove_points", "AddDataPoints", "add_remove_points::_LiveVerticalState",
         "real_time_charts/add_remove_data/add_remove_points"},
        {"add_remove_series", "AddSeries", "add_remove_series::_LiveVerticalState",
         "real_time_charts/add_remove_data/add_remove_series"},
        {"real_time_line_chart", "LiveLineChart", "_LiveLineChartState",
         "real_time_charts/live_update/real_time_line_chart"},
        {"real_time_spline_chart", "LiveUpdate", "real_time_spline_chart::_LiveUpdateState",
         "real_time_charts/live_update/real_time_spline_chart"},
        {"vertical_live_chart", "VerticalLineLiveUpdate", "vertical_live_chart::_LiveUpdateState",
         "real_time_charts/live_update/vertical_live_chart"},
        {"update_data_source", "UpdateDataSource", "update_data_source::_LiveVerticalState",
         "real_time_charts/update_data_source"},
        {"rtl_chart", "RTLModeChart", "_RTLModeChartState", "rtl"},
        {"series_animation", "AnimationDefault", "_AnimationDefaultState",
         "series_features/animation/series_animation"},
        {"chart_with_annotation", "AnnotationWatermark", "_AnnotationWatermarkState",
         "series_features/annotation/chart_with_annotation"},
        {"chart_with_watermark", "AnnotationDefault", "_AnnotationDefaultState",
         "series_features/annotation/chart_with_watermark"},
        {"datalabel_template", "DataLabelTemplate", "_DataLabelTemplateState",
         "series_features/data_label/data_label_template"},
        {"default_datalabels", "DataLabelDefault", "_DataLabelDefaultState",
         "series_features/data_label/default_data_labels"},
        {"chart_with_empty_points", "EmptyPoints", "_EmptyPointsState", "series_features/empty_points"},
        {"gradient_comparison", "GradientComparison", "_GradientComparisonState",
         "series_features/gradients/gradient_based_on_values"},
        {"horizantal_gradient", "HorizantalGradient", "_HorizantalGradientState",
         "series_features/gradients/horizantal_gradient"},
        {"vertical_gradient", "VerticalGradient", "_VerticalGradientState",
         "series_features/gradients/vertical_gradient"},
        {"various_marker_shapes", "MarkerDefault", "_MarkerDefaultState", "series_features/marker"},
        {"point_color_mapper", "PointColorMapper", "_PointColorMapperState",
         "series_features/point_color_mapper"},
        {"sorting_options", "SortingDefault", "_SortingDefaultState", "series_features/sorting"},
        {"accumulation_distribution", "AdIndicator", "_AdIndicatorState",
         "technical_indicators/accumulation_distribution"},
        {"atr_indicator", "ATRIndicator", "_ATRIndicatorState", "technical_indicators/atr_indicator"},
        {"bollinger_indicator", "BollingerIndicator", "_BollingerIndicatorState",
         "technical_indicators/bollinger_indicator"},
        {"ema_indicator", "EMAIndicator", "_EMAIndicatorState", "technical_indicators/ema_indicator"},
        {"macd_indicator", "MACDIndicator", "_MACDIndicatorState", "technical_indicators/macd_indicator"},
        {"momentum_indicator", "MomentummIndicator", "_MomentummIndicatorState",
         "technical_indicators/momentum_indicator"},
        {"rsi_indicator", "RSIIndicator", "_RSIIndicatorState", "technical_indicators/rsi_indicator"},
        {"sma_indicator", "SMAIndicator", "_SMAIndicatorState", "technical_indicators/sma_indicator"},
        {"stochastic_indicator", "StochasticcIndicator", "_StochasticcIndicatorState",
         "technical_indicators/stochastic_indicator"},
        {"tma_indicator", "TMAIndicator", "_TMAIndicatorState", "technical_indicators/tma_indicator"},
        {"default_trendlines_with_options", "TrendLineDefault", "_TrendLineDefaultState",
         "trendline/default_trendline"},
        {"trendline_forecast_with_options", "TrendLineForecast", "_TrendLineForecastState",
         "trendline/trendline_forecast"},
        {"chart_interactivity", "InteractiveChart", "_InteractiveChartState",
         "user_interactions/add_point_on_click"},
        {"auto_scrolling", "AutoScrollingChart", "_AutoScrollingChartState",
         "user_interactions/auto_scrolling"},
        {"chart_with_crosshair", "DefaultCrossHair", "_DefaultCrossHairState", "user_interactions/crosshair"},
        {"data_points", "DataPoints", "_DataPointsState", "user_interactions/events/data_point_events"},
        {"events", "Events", "_EventsState", "user_interactions/events/events"},
        {"navigate_with_events", "NavigationWithEvents", "_NavigationWithEventsState",
         "user_interactions/events/navigation_with_events"},
        {"pagination", "Pagination", "_PaginationState", "user_interactions/pagination"},
        {"selection_index", "SelectionIndex", "dynamic_selection::_DefaultSelectionState",
         "user_interactions/selection/dynamic_selection"},
        {"selection_modes", "DefaultSelection", "selection_modes::_DefaultSelectionState",
         "user_interactions/selection/selection_modes"},
        {"default_tooltip", "DefaultTooltip", "_DefaultTooltipState",
         "user_interactions/tooltip/default_tooltip"},
        {"tooltip_position", "CartesianTooltipPosition", "_TooltipPositionState",
         "user_interactions/tooltip/tooltip_position"},
        {"tooltip_template", "TooltipTemplate", "_TooltipTemplateState",
         "user_interactions/tooltip/tooltip_template"},
        {"chart_with_trackball", "DefaultTrackball", "_DefaultTrackballState",
         "user_interactions/trackball/chart_with_trackball"},
        {"chart_with_trackball_template", "TrackballTemplate", "_TrackballTemplateState",
         "user_interactions/trackball/customized_trackball"},
        {"pinch_zooming", "DefaultPanning", "_DefaultPanningState",
         "user_interactions/zooming_and_panning/pinch_zooming"},
        {"selection_zooming", "DefaultZooming", "_DefaultZoomingState",
         "user_interactions/zooming_and_panning/selection_zooming"},
        {"zooming_with_custom_buttons", "ButtonZooming", "_ButtonZoomingState",
         "user_interactions/zooming_and_panning/zooming_with_custom_buttons"},
    };
    return rows;
}

// Sets the kind and four line and tick measures; the other fields keep what ChartAxis gives them.
// The axis is returned by value, so a sample can go on changing its copy without affecting
// another.
charts::ChartAxis standardAxis(charts::AxisKind kind)
{
    charts::ChartAxis axis;
    axis.kind = kind;
    axis.axisLineWidth = 1;
    axis.majorTickSize = 5;
    axis.majorTickWidth = 1;
    axis.majorGridWidth = 0.7;
    return axis;
}

} // namespace feature_sample

void FeatureSampleState::dispose()
{
    // Stopped first, so that no timer is still running while the base class takes the state down.
    // A subclass that overrides dispose has to end by calling this one, or its timers keep running
    // until the state is destroyed.
    stopTimers();
    SampleViewState::dispose();
}

std::vector<QTimer *> FeatureSampleState::timers() const
{
    // A fresh list of borrowed pointers: the state keeps ownership, and timers started later do
    // not appear in a list taken earlier. Nothing removes entries from _timers, so a single-shot
    // timer that has fired and timers stopped by dispose are still listed.
    std::vector<QTimer *> list;
    for (const auto &timer : _timers)
        list.push_back(timer.get());
    return list;
}

// The first tick comes one full interval after the call: with 2000 it runs after two seconds, not
// at once. Each call adds another timer and leaves the earlier ones running. The returned pointer
// is for stopping or adjusting the timer; the caller must not delete it, since the state owns it.
QTimer *FeatureSampleState::startTimer(int intervalMs, std::function<void()> tick, bool singleShot)
{
    // Made without a Qt parent, because the unique_ptr is the one owner; a parent as well would
    // give the timer two owners.
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    // A tick already queued when the sample is closed finds the state unmounted
    // and does nothing (runAction refuses once disposed).
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, tick = std::move(tick)] {
        // Capturing this is sound because the timer, which is also the context object of the
        // connection, belongs to the same state and goes away with it. tick is kept in the lambda
        // and not moved out, as a repeating timer needs it again at the next timeout.
        if (mounted())
            runAction(tick);
    });
    timer->start();
    // Only ownership moves here. The QTimer stays at its address, so pointers handed out earlier
    // remain valid when the vector grows and moves its elements.
    _timers.push_back(std::move(timer));
    return _timers.back().get();
}

void FeatureSampleState::stopTimers()
{
    // Stops the timers but keeps the objects, so pointers from startTimer remain usable. Stopping
    // a timer that is not running does nothing, so this can be called more than once.
    for (const auto &timer : _timers)
        timer->stop();
}

namespace {

// White behind its chart in the light look; in the dark look the chart's own
// background, so that no light strip frames a dark chart.
class ChartScreen : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        // Looked up at each paint rather than stored, because the chart is added after the screen
        // is made and its theme can differ from one paint to the next. The search goes through
        // nested children too, so the chart need not sit directly in the layout.
        const auto *chart = findChild<charts::ChartView *>();
        QPainter(this).fillRect(rect(), chart ? chart->theme().background : QColor(Qt::white));
    }
};

} // namespace

// sideInset counts only when the screen is made: a first call with 10 and a later one with 20
// leave the margins at 10. Null content is accepted and just returns the screen.
QWidget *FeatureSampleState::whiteScreen(QWidget *content, int sideInset)
{
    // _screen is a QPointer, so it turns null if the widget is deleted along with its parent, and
    // the next call then makes a new screen instead of using a dangling pointer.
    if (!_screen) {
        // Made without a parent: it joins the widget tree the caller puts it in, and this class
        // does not delete it.
        _screen = new ChartScreen;
        auto *layout = new QVBoxLayout(_screen);
        layout->setContentsMargins(sideInset, 0, sideInset, 0);
    }
    // Adding the widget to the layout makes the screen its parent, so this test lets a rebuild
    // pass the same chart again without adding it twice. Different content is appended below what
    // is there, as nothing is taken out here.
    if (content && content->parentWidget() != _screen)
        _screen->layout()->addWidget(content);
    return _screen;
}

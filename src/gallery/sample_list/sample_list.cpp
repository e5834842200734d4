/*
 * Ties sample keys to the views that show them, and serves them as a registry that can be listed,
 * searched and asked for a new view. A fixed table holds one row per sample; getSampleWidget walks
 * it in order, turns each row into an entry with a callable builder and adds it. The registry
 * keeps the entries in a list, for order, and beside it an index from key to list position, for
 * lookup; add must keep the two in step. A build request goes from key to index to entry to
 * builder, and ends in a view that the caller has to own. The group titles and the list of groups
 * depend on the enum alone, not on the table.
 */
#include "gallery/sample_list/sample_list.h"

#include "gallery/model/model.h"
#include "gallery/sample_list/placeholder_sample.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/axis_types/axis_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/area/area_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bar/bar_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bubble/bubble_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/column/column_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/filled_range_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/financial_charts/financial_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/line/line_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/range_column/range_column_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/scatter/scatter_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/spline/spline_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_100_charts/stacked_100_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/statistical/statistical_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/step_line/step_line_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/waterfall/waterfall_samples.h"
#include "gallery/samples/chart/cartesian_charts/data_source/data_source_samples.h"
#include "gallery/samples/chart/cartesian_charts/export.h"
#include "gallery/samples/chart/cartesian_charts/legend/legend_samples.h"
#include "gallery/samples/chart/cartesian_charts/localization.h"
#include "gallery/samples/chart/cartesian_charts/real_time_charts/real_time_samples.h"
#include "gallery/samples/chart/cartesian_charts/rtl.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_samples.h"
#include "gallery/samples/chart/cartesian_charts/trendline/trendline_samples.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/crosshair_sample.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/events/event_samples.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/scrolling_samples.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/selection/selection_samples.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/tooltip/tooltip_samples.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/trackball/trackball_samples.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/zooming_and_panning/zooming_samples.h"
#include "gallery/samples/chart/circular_charts/chart_types/doughnut/doughnut_samples.h"
#include "gallery/samples/chart/circular_charts/chart_types/pie/pie_samples.h"
#include "gallery/samples/chart/circular_charts/chart_types/radial_bar/radial_bar_samples.h"
#include "gallery/samples/chart/circular_charts/export.h"
#include "gallery/samples/chart/circular_charts/legend/circular_legend_samples.h"
#include "gallery/samples/chart/circular_charts/localization.h"
#include "gallery/samples/chart/circular_charts/user_interactions/circular_interaction_samples.h"
#include "gallery/samples/chart/funnel_charts/funnel_charts.h"
#include "gallery/samples/chart/pyramid_charts/pyramid_charts.h"
#include "gallery/samples/pdf/annotations.h"
#include "gallery/samples/pdf/certificate.h"
#include "gallery/samples/pdf/conformance.h"
#include "gallery/samples/pdf/digital_signature.h"
#include "gallery/samples/pdf/encryption.h"
#include "gallery/samples/pdf/form.h"
#include "gallery/samples/pdf/header_and_footer.h"
#include "gallery/samples/pdf/import_and_export_form_data.h"
#include "gallery/samples/pdf/invoice.h"
#include "gallery/samples/pdf/text_extraction.h"

namespace sample_list {

namespace {

using G = SampleGroup;
using MakeView = SampleView *(*)(const QString &viewKey);

// One table line, held as plain pointers and an enum value so that the table needs no QString of
// its own; getSampleWidget makes the strings when it walks the rows. The fields are filled by
// position, so their order here has to match the order inside the braces of every row.
struct Row {
    // The lookup key, which has to be unique in the table because the index keeps a single
    // position per key. It is read as Latin-1, so it should stay within that character set.
    const char *key;
    // Plain text that the compiler does not compare with the class given to make: renaming a view
    // class breaks the build at &make<...> but leaves this string as it was, so both have to be
    // changed together. A placeholder shows this text to the user.
    const char *viewClass;
    // Rows of one group need not stand together: area_shader is at position 6 and
    // default_area_chart at position 25, both in the Area group. Code that lists by group has to
    // filter the entries rather than expect one unbroken run.
    SampleGroup group;
    MakeView make; // null: the sample is not built yet
};

// The maker of a built sample: {"default_pie_chart", "PieDefault", G::Pie, &make<PieDefault>}.
template <class View> SampleView *make(const QString &viewKey)
{
    // Each View named in the table gets its own copy of this function, so all of them fit the one
    // MakeView pointer type. View has to be a complete type here, derive from SampleView and
    // accept a lone key, which is why the table needs the header of every sample. No parent is
    // passed: whoever receives the pointer has to give the view a parent or delete it.
    return new View(viewKey);
}

// Registry order. A sample lands by replacing its nullptr with its view's maker.
const Row rows[] = {
    {"default_line_chart", "LineDefault", G::Line, &make<LineDefault>},
    {"line_with_dashes", "LineDashed", G::Line, &make<LineDashed>},
    {"multi_colored_line", "LineMultiColor", G::Line, &make<LineMultiColor>},
    {"customized_line_chart", "CustomizedLine", G::Line, &make<CustomizedLine>},
    {"animation_line_chart", "AnimationLineDefault", G::Line, &make<AnimationLineDefault>},
    {"line_shader", "LineZone", G::Line, &make<LineZone>},
    {"area_shader", "AreaZone", G::Area, &make<AreaZone>},
    {"gradient_comparison", "GradientComparison", G::SeriesFeatures, &make<GradientComparison>},
    {"histogram_chart", "HistogramDefault", G::Statistical, &make<HistogramDefault>},
    {"spline_range_area", "SplineRangeArea", G::Area, &make<SplineRangeArea>},
    {"default_column_chart", "ColumnDefault", G::Column, &make<ColumnDefault>},
    {"point_color_mapper", "PointColorMapper", G::SeriesFeatures, &make<PointColorMapper>},
    {"column_with_rounded_corners", "ColumnRounded", G::Column, &make<ColumnRounded>},
    {"back_to_back_column", "ColumnBack", G::Column, &make<ColumnBack>},
    {"column_with_track", "ColumnTracker", G::Column, &make<ColumnTracker>},
    {"column_width_and_spacing", "ColumnSpacing", G::Column, &make<ColumnSpacing>},
    {"customized_column_chart", "ColumnVertical", G::Column, &make<ColumnVertical>},
    {"column_axis_crossing", "ColumnAxisCrossingBaseValue", G::Column, &make<ColumnAxisCrossingBaseValue>},
    {"animation_column_chart", "AnimationColumnDefault", G::Column, &make<AnimationColumnDefault>},
    {"default_spline_chart", "SplineDefault", G::Spline, &make<SplineDefault>},
    {"spline_with_dashes", "SplineDashed", G::Spline, &make<SplineDashed>},
    {"spline_types", "SplineTypes", G::Spline, &make<SplineTypes>},
    {"vertical_spline_chart", "SplineVertical", G::Spline, &make<SplineVertical>},
    {"customized_spline_chart", "SplineCustomization", G::Spline, &make<SplineCustomization>},
    {"animation_spline_chart", "AnimationSplineDefault", G::Spline, &make<AnimationSplineDefault>},
    {"default_area_chart", "AreaDefault", G::Area, &make<AreaDefault>},
    {"area_with_emptypoints", "AreaEmpty", G::Area, &make<AreaEmpty>},
    {"vertical_area_chart", "AreaVertical", G::Area, &make<AreaVertical>},
    {"area_axis_crossing", "AreaAxisCrossingBaseValue", G::Area, &make<AreaAxisCrossingBaseValue>},
    {"animation_area_chart", "AnimationAreaDefault", G::Area, &make<AnimationAreaDefault>},
    {"range_area", "RangeArea", G::Area, &make<RangeArea>},
    {"step_area", "StepArea", G::Area, &make<StepArea>},
    {"spline_area", "SplineArea", G::Area, &make<SplineArea>},
    {"default_bar_chart", "BarDefault", G::Bar, &make<BarDefault>},
    {"bar_with_rounded_corners", "BarRounded", G::Bar, &make<BarRounded>},
    {"bar_width_and_spacing", "BarSpacing", G::Bar, &make<BarSpacing>},
    {"bar_with_track", "BarTracker", G::Bar, &make<BarTracker>},
    {"customized_bar_chart", "BarCustomization", G::Bar, &make<BarCustomization>},
    {"animation_bar_chart", "AnimationBarDefault", G::Bar, &make<AnimationBarDefault>},
    {"default_bubble_chart", "BubbleDefault", G::Bubble, &make<BubbleDefault>},
    {"bubble_with_various_colors", "BubblePointColor", G::Bubble, &make<BubblePointColor>},
    {"bubble_filled_with_gradient", "BubbleGradient", G::Bubble, &make<BubbleGradient>},
    {"bubble_with_multiple_series", "BubbleMultiSeries", G::Bubble, &make<BubbleMultiSeries>},
    {"animation_bubble_chart", "AnimationBubbleDefault", G::Bubble, &make<AnimationBubbleDefault>},
    {"default_scatter_chart", "ScatterDefault", G::Scatter, &make<ScatterDefault>},
    {"scatter_with_various_shapes", "ScatterShapes", G::Scatter, &make<ScatterShapes>},
    {"animation_scatter_chart", "AnimationScatterDefault", G::Scatter, &make<AnimationScatterDefault>},
    {"default_stepline_chart", "StepLineDefault", G::StepLine, &make<StepLineDefault>},
    {"stepline_with_dashes", "StepLineDashed", G::StepLine, &make<StepLineDashed>},
    {"vertical_stepline_chart", "StepLineVertical", G::StepLine, &make<StepLineVertical>},
    {"animation_stepline_chart", "AnimationStepLineDefault", G::StepLine, &make<AnimationStepLineDefault>},
    {"default_rangecolumn_chart", "RangeColumnDefault", G::RangeColumn, &make<RangeColumnDefault>},
    {"vertical_rangecolumn_chart", "RangeBarChart", G::RangeColumn, &make<RangeBarChart>},
    {"rangecolumn_with_track", "RangeColumnWithTrack", G::RangeColumn, &make<RangeColumnWithTrack>},
    {"animation_rangecolumn_chart", "AnimationRangeColumnDefault", G::RangeColumn, &make<AnimationRangeColumnDefault>},
    {"stacked_line_chart", "StackedLineChart", G::Stacked, &make<StackedLineChart>},
    {"stacked_area_chart", "StackedAreaChart", G::Stacked, &make<StackedAreaChart>},
    {"stacked_column_chart", "StackedColumnChart", G::Stacked, &make<StackedColumnChart>},
    {"stacked_bar_chart", "StackedBarChart", G::Stacked, &make<StackedBarChart>},
    {"stacked_area_100_chart", "StackedArea100Chart", G::Stacked, &make<StackedArea100Chart>},
    {"stacked_bar_100_chart", "StackedBar100Chart", G::Stacked, &make<StackedBar100Chart>},
    {"stacked_column_100_chart", "StackedColumn100Chart", G::Stacked, &make<StackedColumn100Chart>},
    {"stacked_line_100_chart", "StackedLine100Chart", G::Stacked, &make<StackedLine100Chart>},
    {"default_numeric_axis", "NumericDefault", G::AxisTypes, &make<NumericDefault>},
    {"numeric_axis_with_label_format", "NumericLabel", G::AxisTypes, &make<NumericLabel>},
    {"inversed_numeric_axis", "NumericInverse", G::AxisTypes, &make<NumericInverse>},
    {"default_category_axis", "CategoryDefault", G::AxisTypes, &make<CategoryDefault>},
    {"category_arranged_by_index", "CategoryIndexed", G::AxisTypes, &make<CategoryIndexed>},
    {"category_label_placement", "CategoryTicks", G::AxisTypes, &make<CategoryTicks>},
    {"default_datetime_axis", "DateTimeDefault", G::AxisTypes, &make<DateTimeDefault>},
    {"datetime_axis_with_label_format", "DateTimeLabel", G::AxisTypes, &make<DateTimeLabel>},
    {"default_datetime_category_axis", "DateTimeCategoryDefault", G::AxisTypes, &make<DateTimeCategoryDefault>},
    {"default_datetime_category_axis_label", "DateTimeCategoryLabel", G::AxisTypes, &make<DateTimeCategoryLabel>},
    {"default_logarithmic_axis", "LogarithmicAxisDefault", G::AxisTypes, &make<LogarithmicAxisDefault>},
    {"inversed_logarithmic_axis", "LogarithmicAxisInversed", G::AxisTypes, &make<LogarithmicAxisInversed>},
    {"hilo_chart", "HiloChart", G::Financial, &make<HiloChart>},
    {"hilo_open_close_chart", "HiloOpenCloseChart", G::Financial, &make<HiloOpenCloseChart>},
    {"candle_chart", "CandleChart", G::Financial, &make<CandleChart>},
    {"axis_crossing", "AxisCrossing", G::AxisFeatures, &make<AxisCrossing>},
    {"positioning_axis_labels", "LabelCustomization", G::AxisFeatures, &make<LabelCustomization>},
    {"axis_animation", "AxisAnimationDefault", G::AxisFeatures, &make<AxisAnimationDefault>},
    {"edgelabel_placement", "EdgeLabel", G::AxisFeatures, &make<EdgeLabel>},
    {"chart_maximum_label_width", "ChartMaximumLabelWidth", G::AxisFeatures, &make<ChartMaximumLabelWidth>},
    {"interval_type", "IntervalType", G::AxisFeatures, &make<IntervalType>},
    {"handling_label_collision", "LabelAction", G::AxisFeatures, &make<LabelAction>},
    {"multiple_axis_chart", "MultipleAxis", G::AxisFeatures, &make<MultipleAxis>},
    {"multi_level_labels", "MultiLevelLabelsSample", G::AxisFeatures, &make<MultiLevelLabelsSample>},
    {"opposed_axes", "NumericOpposed", G::AxisFeatures, &make<NumericOpposed>},
    {"plot_band_recurrence", "PlotBandRecurrence", G::AxisFeatures, &make<PlotBandRecurrence>},
    {"plot_band", "PlotBandDefault", G::AxisFeatures, &make<PlotBandDefault>},
    {"box_whisker", "BoxWhisker", G::Statistical, &make<BoxWhisker>},
    {"water_fall", "WaterFall", G::Waterfall, &make<WaterFall>},
    {"vertical_water_fall", "VerticalWaterFall", G::Waterfall, &make<VerticalWaterFall>},
    {"error_bar", "ErrorBarDefault", G::Statistical, &make<ErrorBarDefault>},
    {"series_animation", "AnimationDefault", G::SeriesFeatures, &make<AnimationDefault>},
    {"chart_with_annotation", "AnnotationWatermark", G::SeriesFeatures, &make<AnnotationWatermark>},
    {"chart_with_watermark", "AnnotationDefault", G::SeriesFeatures, &make<AnnotationDefault>},
    {"default_datalabels", "DataLabelDefault", G::SeriesFeatures, &make<DataLabelDefault>},
    {"datalabel_template", "DataLabelTemplate", G::SeriesFeatures, &make<DataLabelTemplate>},
    {"chart_with_empty_points", "EmptyPoints", G::SeriesFeatures, &make<EmptyPoints>},
    {"horizantal_gradient", "HorizantalGradient", G::SeriesFeatures, &make<HorizantalGradient>},
    {"vertical_gradient", "VerticalGradient", G::SeriesFeatures, &make<VerticalGradient>},
    {"various_marker_shapes", "MarkerDefault", G::SeriesFeatures, &make<MarkerDefault>},
    {"sorting_options", "SortingDefault", G::SeriesFeatures, &make<SortingDefault>},
    {"default_trendlines_with_options", "TrendLineDefault", G::TrendLines, &make<TrendLineDefault>},
    {"trendline_forecast_with_options", "TrendLineForecast", G::TrendLines, &make<TrendLineForecast>},
    {"chart_with_customized_legend", "LegendCustomized", G::Legend, &make<LegendCustomized>},
    {"chart_with_legend", "LegendDefault", G::Circular, &make<LegendDefault>},
    {"legend_with_various_options", "LegendOptions", G::Circular, &make<LegendOptions>},
    {"cartesian_legend_various_options", "CartesianLegendOptions", G::Legend, &make<CartesianLegendOptions>},
    {"circular_floating_legend", "CircularFloatingLegend", G::Circular, &make<CircularFloatingLegend>},
    {"accumulation_distribution", "AdIndicator", G::Indicators, &make<AdIndicator>},
    {"atr_indicator", "ATRIndicator", G::Indicators, &make<ATRIndicator>},
    {"bollinger_indicator", "BollingerIndicator", G::Indicators, &make<BollingerIndicator>},
    {"ema_indicator", "EMAIndicator", G::Indicators, &make<EMAIndicator>},
    {"momentum_indicator", "MomentummIndicator", G::Indicators, &make<MomentummIndicator>},
    {"rsi_indicator", "RSIIndicator", G::Indicators, &make<RSIIndicator>},
    {"sma_indicator", "SMAIndicator", G::Indicators, &make<SMAIndicator>},
    {"stochastic_indicator", "StochasticcIndicator", G::Indicators, &make<StochasticcIndicator>},
    {"tma_indicator", "TMAIndicator", G::Indicators, &make<TMAIndicator>},
    {"macd_indicator", "MACDIndicator", G::Indicators, &make<MACDIndicator>},
    {"chart_with_crosshair", "DefaultCrossHair", G::Interactions, &make<DefaultCrossHair>},
    {"selection_modes", "DefaultSelection", G::Interactions, &make<DefaultSelection>},
    {"selection_index", "SelectionIndex", G::Interactions, &make<SelectionIndex>},
    {"default_tooltip", "DefaultTooltip", G::Interactions, &make<DefaultTooltip>},
    {"chart_with_trackball", "DefaultTrackball", G::Interactions, &make<DefaultTrackball>},
    {"chart_with_trackball_template", "TrackballTemplate", G::Interactions, &make<TrackballTemplate>},
    {"pinch_zooming", "DefaultPanning", G::Interactions, &make<DefaultPanning>},
    {"selection_zooming", "DefaultZooming", G::Interactions, &make<DefaultZooming>},
    {"zooming_with_custom_buttons", "ButtonZooming", G::Interactions, &make<ButtonZooming>},
    {"tooltip_position", "CartesianTooltipPosition", G::Interactions, &make<CartesianTooltipPosition>},
    {"tooltip_template", "TooltipTemplate", G::Interactions, &make<TooltipTemplate>},
    {"circular_selection", "CircularSelection", G::Circular, &make<CircularSelection>},
    {"circular_dynamic_selection", "DynamicCircularSelection", G::Circular, &make<DynamicCircularSelection>},
    {"circular_localization", "LocalizationCircularChart", G::Circular, &make<LocalizationCircularChart>},
    {"pie_tooltip_position", "PieTooltipPosition", G::Circular, &make<PieTooltipPosition>},
    {"events", "Events", G::Interactions, &make<Events>},
    {"data_points", "DataPoints", G::Interactions, &make<DataPoints>},
    {"navigate_with_events", "NavigationWithEvents", G::Interactions, &make<NavigationWithEvents>},
    {"chart_interactivity", "InteractiveChart", G::Interactions, &make<InteractiveChart>},
    {"pagination", "Pagination", G::Interactions, &make<Pagination>},
    {"auto_scrolling", "AutoScrollingChart", G::Interactions, &make<AutoScrollingChart>},
    {"add_remove_points", "AddDataPoints", G::LiveData, &make<AddDataPoints>},
    {"add_remove_series", "AddSeries", G::LiveData, &make<AddSeries>},
    {"real_time_spline_chart", "LiveUpdate", G::LiveData, &make<LiveUpdate>},
    {"vertical_live_chart", "VerticalLineLiveUpdate", G::LiveData, &make<VerticalLineLiveUpdate>},
    {"update_data_source", "UpdateDataSource", G::LiveData, &make<UpdateDataSource>},
    {"real_time_line_chart", "LiveLineChart", G::LiveData, &make<LiveLineChart>},
    {"localization_chart", "LocalizationChart", G::Localization, &make<LocalizationChart>},
    {"rtl_chart", "RTLModeChart", G::Localization, &make<RTLModeChart>},
    {"exporting_chart", "Export", G::Export, &make<Export>},
    {"export_circular_chart", "ExportCircular", G::Circular, &make<ExportCircular>},
    {"local_list_data", "LocalData", G::DataSource, &make<LocalData>},
    {"local_json_data", "JsonData", G::DataSource, &make<JsonData>},
    {"infinite_scrolling", "InfiniteScrolling", G::DataSource, &make<InfiniteScrolling>},
    {"default_pie_chart", "PieDefault", G::Pie, &make<PieDefault>},
    {"pie_with_grouping", "PieGrouping", G::Pie, &make<PieGrouping>},
    {"pie_with_data_labels", "PieDataLabels", G::Pie, &make<PieDataLabels>},
    {"pie_with_smart_data_labels", "PieSmartDataLabels", G::Pie, &make<PieSmartDataLabels>},
    {"pie_with_various_radius", "PieRadius", G::Pie, &make<PieRadius>},
    {"semi_pie_chart", "SemiPieChart", G::Pie, &make<SemiPieChart>},
    {"pie_with_gradient", "PieGradient", G::Pie, &make<PieGradient>},
    {"pie_with_imageShader", "PieImageShader", G::Pie, &make<PieImageShader>},
    {"pie_point_render_mode", "PiePointRenderMode", G::Pie, &make<PiePointRenderMode>},
    {"default_doughnut_chart", "DoughnutDefault", G::Doughnut, &make<DoughnutDefault>},
    {"doughnut_with_center_elevation", "DoughnutElevation", G::Doughnut, &make<DoughnutElevation>},
    {"doughnut_with_color_mapping", "DoughnutCustomization", G::Doughnut, &make<DoughnutCustomization>},
    {"doughnut_with_rounded_corners", "DoughnutRounded", G::Doughnut, &make<DoughnutRounded>},
    {"semi_doughnut_chart", "SemiDoughnutChart", G::Doughnut, &make<SemiDoughnutChart>},
    {"doughnut_with_gradient", "DoughnutGradient", G::Doughnut, &make<DoughnutGradient>},
    {"customized_radialbar_chart", "RadialBarCustomized", G::RadialBar, &make<RadialBarCustomized>},
    {"default_radialbar_chart", "RadialBarDefault", G::RadialBar, &make<RadialBarDefault>},
    {"radialbar_with_legend", "RadialBarAngle", G::RadialBar, &make<RadialBarAngle>},
    {"radialbar_with_gradient", "RadialBarGradient", G::RadialBar, &make<RadialBarGradient>},
    {"overfilled_radialbar", "OverfilledRadialBar", G::RadialBar, &make<OverfilledRadialBar>},
    {"default_funnel_chart", "FunnelDefault", G::Funnel, &make<FunnelDefault>},
    {"funnel_with_legend", "FunnelLegend", G::Funnel, &make<FunnelLegend>},
    {"funnel_with_smart_labels", "FunnelSmartLabels", G::Funnel, &make<FunnelSmartLabels>},
    {"default_pyramid_chart", "PyramidDefault", G::Pyramid, &make<PyramidDefault>},
    {"pyramid_with_legend", "PyramidLegend", G::Pyramid, &make<PyramidLegend>},
    {"pyramid_with_smart_labels", "PyramidSmartLabels", G::Pyramid, &make<PyramidSmartLabels>},
    {"invoice", "InvoicePdf", G::Pdf, &make<InvoicePdf>},
    {"certificate", "CourseCompletionCertificatePdf", G::Pdf, &make<CourseCompletionCertificatePdf>},
    {"header_and_footer", "HeaderAndFooterPdf", G::Pdf, &make<HeaderAndFooterPdf>},
    {"annotations", "AnnotationsPdf", G::Pdf, &make<AnnotationsPdf>},
    {"digital_signature", "SignPdf", G::Pdf, &make<SignPdf>},
    {"encryption", "EncryptPdf", G::Pdf, &make<EncryptPdf>},
    {"form", "FormFillingPdf", G::Pdf, &make<FormFillingPdf>},
    {"import_and_export_form_data", "ImportAndExportFormData", G::Pdf, &make<ImportAndExportFormData>},
    {"conformance", "ConformancePdf", G::Pdf, &make<ConformancePdf>},
    {"text_extraction", "TextExtractionPdf", G::Pdf, &make<TextExtractionPdf>},
    {"find_text", "FindTextPdf", G::Pdf, &make<FindTextPdf>},
};

} // namespace

// Maps a group to the heading it is listed under. The titles are literals that do not pass through
// tr(), so they read the same in every interface language. Several cover more or less than the
// enum name suggests, so look at the rows of a group before rewording its title or moving a sample
// into it.
QString groupTitle(SampleGroup group)
{
    // There is no default label on purpose of the check it allows: a compiler that warns about
    // unhandled enum values can then point out a group that was added without a title.
    switch (group) {
    case SampleGroup::Line:
        return QStringLiteral("Line");
    case SampleGroup::Spline:
        return QStringLiteral("Spline");
    // Also takes the mixed forms: spline_area, spline_range_area, step_area and range_area are
    // filed here, not under Spline, Step line or Range column.
    case SampleGroup::Area:
        return QStringLiteral("Area");
    case SampleGroup::Column:
        return QStringLiteral("Column");
    case SampleGroup::Bar:
        return QStringLiteral("Bar");
    case SampleGroup::Bubble:
        return QStringLiteral("Bubble");
    case SampleGroup::Scatter:
        return QStringLiteral("Scatter");
    case SampleGroup::StepLine:
        return QStringLiteral("Step line");
    // The horizontal form belongs here too: vertical_rangecolumn_chart makes a RangeBarChart, yet
    // it is not filed under Bar.
    case SampleGroup::RangeColumn:
        return QStringLiteral("Range column");
    // Holds both the plain stacks and the 100 ones, so stacked_line_chart and
    // stacked_line_100_chart share this title.
    case SampleGroup::Stacked:
        return QStringLiteral("Stacked");
    // The title spells out the three rows of this group, histogram_chart, box_whisker and
    // error_bar; a fourth kind of statistical sample would call for a new wording.
    case SampleGroup::Statistical:
        return QStringLiteral("Histogram, box and error bar");
    case SampleGroup::Waterfall:
        return QStringLiteral("Waterfall");
    case SampleGroup::AxisTypes:
        return QStringLiteral("Axis types");
    case SampleGroup::Financial:
        return QStringLiteral("Financial");
    case SampleGroup::AxisFeatures:
        return QStringLiteral("Axis features");
    case SampleGroup::SeriesFeatures:
        return QStringLiteral("Series features");
    // Only the cartesian legend rows are filed here; chart_with_legend,
    // legend_with_various_options and circular_floating_legend belong to Circular.
    case SampleGroup::Legend:
        return QStringLiteral("Legend");
    case SampleGroup::Indicators:
        return QStringLiteral("Technical indicators");
    case SampleGroup::TrendLines:
        return QStringLiteral("Trend lines");
    case SampleGroup::Interactions:
        return QStringLiteral("User interactions");
    case SampleGroup::LiveData:
        return QStringLiteral("Live data");
    case SampleGroup::DataSource:
        return QStringLiteral("Data source");
    // Holds exporting_chart alone, as export_circular_chart is filed under Circular and the PDF
    // samples have a group of their own.
    case SampleGroup::Export:
        return QStringLiteral("Export");
    case SampleGroup::Localization:
        return QStringLiteral("Localization");
    // Gathers what circular charts have in common, such as legends, selection, tooltip position,
    // localization and export. The chart types themselves are in Pie, Doughnut and RadialBar, so a
    // new circular sample goes here only when it is about a feature and not about one of those
    // types.
    case SampleGroup::Circular:
        return QStringLiteral("Circular");
    case SampleGroup::Pie:
        return QStringLiteral("Pie");
    case SampleGroup::Doughnut:
        return QStringLiteral("Doughnut");
    case SampleGroup::RadialBar:
        return QStringLiteral("Radial bar");
    case SampleGroup::Funnel:
        return QStringLiteral("Funnel");
    case SampleGroup::Pyramid:
        return QStringLiteral("Pyramid");
    case SampleGroup::Pdf:
        return QStringLiteral("PDF");
    }
    // Reached when the value matches no case, for instance an integer cast to SampleGroup from
    // outside the enum. The caller then gets a null QString, for which isEmpty() is true, and no
    // error is raised.
    return {};
}

// Makes the list by counting from Line to Pdf, so it never has to be edited when a group is added
// between those two. The price is a rule on the enum: Line stays first and Pdf stays last. A group
// declared after Pdf would be left out of the list, and a gap in the numbering would put a value
// into it that has no name and gets an empty title from groupTitle.
QList<SampleGroup> allGroups()
{
    // The enum lists the groups in listing order, without gaps.
    QList<SampleGroup> groups;
    // The counter is an int because an enum has no built-in increment. The end is inclusive: with
    // < in place of <= the PDF group would be missing from the list.
    for (int group = int(SampleGroup::Line); group <= int(SampleGroup::Pdf); ++group)
        groups.append(SampleGroup(group));
    return groups;
}

// Reads the entry list and not the index, because the list is what keeps the order in which
// entries were added. For the registry from getSampleWidget this is the table's order, starting
// with default_line_chart and ending with find_text. An empty registry gives an empty list.
QStringList SampleRegistry::keys() const
{
    QStringList keys;
    // The final size is known, so the list gets its room once instead of growing while the loop
    // appends.
    keys.reserve(_entries.size());
    // Taken by reference, as a copy of each entry would copy its builder and strings just to read
    // the key.
    for (const auto &entry : _entries)
        keys.append(entry.key);
    return keys;
}

// Looks the key up in the index and returns the entry at the position found, or null for an
// unknown key. The key has to match the table letter for letter: pie_with_imageShader needs its
// capital S, and horizantal_gradient is found under that spelling only. The pointer leads into
// this registry's own list, so it must not outlive the registry or be kept across a later add,
// which may move the entries. Calling find on a temporary registry and keeping the result would
// leave a dangling pointer.
const SampleEntry *SampleRegistry::find(const QString &key) const
{
    const auto it = _index.constFind(key);
    // The position is used without a check of its own: it is valid because add stores it together
    // with the entry, and nothing here removes or reorders entries.
    return it == _index.cend() ? nullptr : &_entries.at(*it);
}

// Makes a new view on every call; nothing is cached, so two calls with the same key give two
// independent views. The two keys play different parts: key picks the entry, while viewKey is
// handed to the view as the key it carries, and is not looked up. The view comes back without a
// parent, so the caller takes ownership. SampleView makes its state and content on the first show
// or on ensureBuilt, not in its constructor.
SampleView *SampleRegistry::build(const QString &key, const QString &viewKey) const
{
    const SampleEntry *entry = find(key);
    // An unknown key gives null instead of a placeholder, so callers have to test the result. The
    // builder itself is called untested, which relies on every entry having been added with one,
    // as getSampleWidget does.
    return entry ? entry->builder(viewKey) : nullptr;
}

// Appends an entry and records its position under its key. The entry is taken by value so that its
// strings and builder can be moved into the list.
void SampleRegistry::add(SampleEntry entry)
{
    // Checked only where Qt's asserts are compiled in. Without them a repeated key would stay in
    // the list twice, and keys would return it twice, while the index would keep the later
    // position, so find and build would reach just the second entry.
    Q_ASSERT(!_index.contains(entry.key));
    // Has to come before the append, for two reasons. The size of the list is the new entry's
    // position only until the entry is in it: the first row gets 0, the second 1, and so on. And
    // entry.key must be read before the entry is moved from.
    _index.insert(entry.key, int(_entries.size()));
    _entries.append(std::move(entry));
}

// Fills a new registry from the table on every call and returns it by value, so a caller that
// looks up more than once should keep the result instead of calling again. Only entries are made
// here, no views: a view's constructor runs when its builder is called. The order of the rows
// becomes the order of the entries, so moving a row in the table changes what keys returns.
SampleRegistry getSampleWidget()
{
    SampleRegistry registry;
    for (const Row &row : rows) {
        // Makes a QString with its own copy of the text. Both strings are needed twice below, in
        // the entry and in the placeholder's builder, so they are made once here.
        const QString key = QString::fromLatin1(row.key);
        const QString viewClass = QString::fromLatin1(row.viewClass);
        // Declared inside the loop so that each row starts with an empty builder; it is moved into
        // the entry at the end of the pass. Both branches below assign it, which is what lets
        // build call it without a test.
        SampleBuilder builder;
        if (row.make)
            builder = row.make;
        else
            builder = [key, viewClass](const QString &viewKey) -> SampleView * {
                // The lambda holds its own copies of key and viewClass because it runs long after
                // this pass of the loop has ended; captured by reference, they would be gone by
                // then. The viewKey arrives only with the call, as it differs from view to view.
                return new PlaceholderSample(viewKey, key, viewClass);
            };
        // The last value tells a real view from a placeholder. It is taken from row.make because
        // the builder is set in either case and could not show the difference. The row for
        // invoice, for example, becomes key "invoice", class "InvoicePdf", group Pdf, a builder
        // that makes an InvoicePdf, and true.
        registry.add({key, viewClass, row.group, std::move(builder), row.make != nullptr});
    }
    return registry;
}

// Gives SampleModel a callback through a static function, so this code needs no model object at
// hand. The callback captures nothing and therefore stays valid however long it is kept.
void installIntoSampleModel()
{
    // The registry made in the callback is dropped at once, as the cast to void states, so the
    // model receives no entries through it. Code that wants to look samples up has to call
    // getSampleWidget itself and hold on to the result. Each run walks the whole table and so
    // passes every key through the duplicate assert in add.
    SampleModel::setRegistryBuilder([] { (void)getSampleWidget(); });
}

} // namespace sample_list

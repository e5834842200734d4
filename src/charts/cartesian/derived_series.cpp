/*
 * Turns a chart's trend lines and technical indicators into ordinary series that can be laid out
 * and drawn like the others. withDerivedSeries drives the work: it removes earlier derived series,
 * asks trendlineSeries for each trend line of the remaining series, then resolves each indicator's
 * source by name and passes its prices through pricesOf to indicatorSeries. The results gather in
 * a separate list that is appended at the end, so nothing is derived from a derived series. Source
 * series are read but not changed, and the new series hold their own copies of the numbers.
 */
#include "charts/cartesian/derived_series.h"

#include "charts/cartesian/column_series.h"
#include "charts/cartesian/series_painters.h"

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

// The second base is what withDerivedSeries looks for by dynamic_cast. A plain LineSeries or
// ColumnSeries built here would survive the next call and pile up beside its replacement.
class DerivedLine : public LineSeries, public DerivedSeries {};
class DerivedColumn : public ColumnSeries, public DerivedSeries {};

// Both ends count among the samples, so they span 63 equal steps.
constexpr int kCurveSamples = 64; // points along a fitted curve

// Fallback for an indicator without a name of its own. The result also prefixes the names of its
// auxiliary parts, as in "Bollinger upper".
QString kindName(IndicatorKind kind)
{
    switch (kind) {
    case IndicatorKind::AccumulationDistribution:
        return QStringLiteral("A/D");
    case IndicatorKind::AverageTrueRange:
        return QStringLiteral("ATR");
    case IndicatorKind::BollingerBands:
        return QStringLiteral("Bollinger");
    case IndicatorKind::ExponentialMovingAverage:
        return QStringLiteral("EMA");
    case IndicatorKind::Macd:
        return QStringLiteral("MACD");
    case IndicatorKind::Momentum:
        return QStringLiteral("Momentum");
    case IndicatorKind::RelativeStrengthIndex:
        return QStringLiteral("RSI");
    case IndicatorKind::SimpleMovingAverage:
        return QStringLiteral("SMA");
    case IndicatorKind::Stochastic:
        return QStringLiteral("Stochastic");
    case IndicatorKind::TriangularMovingAverage:
        return QStringLiteral("TMA");
    }
    return {};
}

// Returns a reference into p, so p must outlive its use. Close leaves the switch and shares the
// final return, which also serves a value outside the enumerators.
const std::vector<double> &field(const PriceColumns &p, PriceField f)
{
    switch (f) {
    case PriceField::Open:
        return p.open;
    case PriceField::High:
        return p.high;
    case PriceField::Low:
        return p.low;
    case PriceField::Close:
        break;
    }
    return p.close;
}

// Dressed like every series of the indicator; auxiliary parts stay out of the legend.
template <class S>
std::shared_ptr<S> part(const TechnicalIndicator &indicator, const QString &name,
                        const std::vector<double> &x, std::vector<double> y, const QColor &color,
                        double width, bool inLegend)
{
    auto s = std::make_shared<S>();
    s->name = name;
    // x is copied because the parts of one indicator share the same positions, while y belongs to
    // this part alone and is moved in.
    s->data.x = x;
    s->data.y = std::move(y);
    s->color = color;
    s->width = width;
    s->isVisible = indicator.isVisible;
    s->isVisibleInLegend = indicator.isVisibleInLegend && inLegend;
    s->animationDuration = indicator.animationDuration;
    s->xAxisName = indicator.xAxisName;
    s->yAxisName = indicator.yAxisName;
    return s;
}

std::vector<double> constant(size_t size, double value)
{
    return std::vector<double>(size, value);
}

// Overbought and oversold lines with the zone between them.
void addZones(SeriesList &out, const TechnicalIndicator &indicator, const std::vector<double> &x,
              const QString &name)
{
    // The band and both lines depend on this one flag; without it the indicator keeps its other
    // lines.
    if (!indicator.showZones)
        return;
    // The series' own values form the upper edge, here overBought at each x, and lower holds
    // overSold. With levels 80 and 20 the band fills 20 to 80 over the whole length.
    auto zone = part<BandSeries>(indicator, name + QStringLiteral(" zone"), x,
                                 constant(x.size(), indicator.overBought), indicator.bandColor, 0, false);
    zone->lower = constant(x.size(), indicator.overSold);
    out.push_back(zone);
    out.push_back(part<DerivedLine>(indicator, name + QStringLiteral(" overbought"), x,
                                    constant(x.size(), indicator.overBought), indicator.upperLineColor,
                                    indicator.upperLineWidth, false));
    out.push_back(part<DerivedLine>(indicator, name + QStringLiteral(" oversold"), x,
                                    constant(x.size(), indicator.overSold), indicator.lowerLineColor,
                                    indicator.lowerLineWidth, false));
}

} // namespace

// Builds one closed outline per unbroken run of upper values, so a gap in the data splits the band
// instead of being bridged. For a run from 2 to 4 the path visits the upper edge at 2, 3, 4, then
// the lower edge at 4, 3, 2, and closes.
void BandSeries::layout(const SeriesLayoutContext &c, SeriesGeometry &g) const
{
    for (const auto &[first, last] : nonEmptyRuns(c.yHigh)) {
        QPainterPath path;
        for (size_t i = first; i <= last; ++i) {
            const QPointF p = c.toPixel(c.x[i], c.yHigh[i]);
            if (i == first)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        // Counts down with an unsigned index: the test compares before decrementing, so the body
        // sees last down to first and the loop ends properly even when first is 0.
        for (size_t i = last + 1; i-- > first;) {
            // Where lower is too short or not a number, the upper value stands in, which pinches
            // the band to no thickness at that point and keeps the outline whole.
            const double low = i < lower.size() && !std::isnan(lower[i]) ? lower[i] : c.yHigh[i];
            path.lineTo(c.toPixel(c.x[i], low));
        }
        path.closeSubpath();
        g.paths.push_back(path);
    }
}

const SegmentPainter &BandSeries::defaultPainter() const
{
    // One painter serves all bands and lives until the program ends, so the returned reference
    // stays valid after the series is gone.
    static const AreaPainter painter;
    return painter;
}

void PriceLineSeries::setPrices(PriceColumns columns)
{
    // The move comes first, so the two copies below must read from prices; columns has given up
    // its contents by then. Assigning prices directly would leave data showing the old closes.
    prices = std::move(columns);
    data.x = prices.x;
    data.y = prices.close;
}

// Gives any series a set of bars. A PriceSource supplies its own; for others each value stands for
// all four prices, so a y of 5 becomes a bar with open, high, low and close of 5, and volume is
// left unfilled.
PriceColumns pricesOf(const CartesianSeries &series)
{
    if (const auto *source = dynamic_cast<const PriceSource *>(&series))
        return source->priceColumns();
    PriceColumns p;
    const SeriesData &d = series.data;
    // Points on a category axis, or beyond the end of a short x, are placed at their index.
    for (int i = 0; i < d.size(); ++i)
        p.x.push_back(!d.hasCategories() && i < int(d.x.size()) ? d.x[i] : double(i));
    p.open = p.high = p.low = p.close = d.y;
    return p;
}

// Computes one indicator and returns its parts, auxiliary ones first and the main line last. An
// empty name falls back to the kind's. Accumulation/distribution, average true range and
// stochastic read the whole bars and so ignore valueField; the other kinds work on the column it
// selects.
SeriesList indicatorSeries(const TechnicalIndicator &indicator, const PriceColumns &prices)
{
    SeriesList out;
    if (prices.size() == 0)
        return out;
    const QString name = indicator.name.isEmpty() ? kindName(indicator.kind) : indicator.name;
    const std::vector<double> &x = prices.x;
    const std::vector<double> &values = field(prices, indicator.valueField);
    // Adds the main line, the one part that may appear in the legend and the one that takes the
    // indicator's dash pattern.
    const auto signal = [&](std::vector<double> y) {
        auto s = part<DerivedLine>(indicator, name, x, std::move(y), indicator.signalLineColor,
                                   indicator.signalLineWidth, true);
        s->dashArray = indicator.dashArray;
        out.push_back(s);
    };
    switch (indicator.kind) {
    case IndicatorKind::AccumulationDistribution:
        signal(accumulationDistribution(prices));
        break;
    case IndicatorKind::AverageTrueRange:
        signal(averageTrueRange(prices, indicator.period));
        break;
    case IndicatorKind::BollingerBands: {
        BandValues bands = bollingerBands(values, indicator.period, indicator.standardDeviation);
        // The band copies both edges before the two lines below move them out of bands. Building
        // the lines first would leave the band with emptied vectors.
        auto band = part<BandSeries>(indicator, name + QStringLiteral(" band"), x, bands.upper,
                                     indicator.bandColor, 0, false);
        band->lower = bands.lower;
        out.push_back(band);
        out.push_back(part<DerivedLine>(indicator, name + QStringLiteral(" upper"), x, std::move(bands.upper),
                                        indicator.upperLineColor, indicator.upperLineWidth, false));
        out.push_back(part<DerivedLine>(indicator, name + QStringLiteral(" lower"), x, std::move(bands.lower),
                                        indicator.lowerLineColor, indicator.lowerLineWidth, false));
        signal(std::move(bands.middle));
        break;
    }
    case IndicatorKind::ExponentialMovingAverage:
        signal(exponentialMovingAverage(values, indicator.period));
        break;
    case IndicatorKind::Macd: {
        MacdValues m = movingAverageConvergenceDivergence(values, indicator.shortPeriod, indicator.longPeriod,
                                                          indicator.period);
        // The type is tested by exclusion: Line drops the bars, Histogram drops the MACD line, and
        // another type gets both. The signal line is added in each case.
        if (indicator.macdType != MacdType::Line) {
            auto bars = part<DerivedColumn>(indicator, name + QStringLiteral(" histogram"), x, m.histogram,
                                            indicator.macdHistogramPositiveColor, 0, false);
            // One colour is pushed per value, empty ones included, so colours stay aligned with
            // the points. Zero, and a value that is not a number, take the positive colour.
            for (double v : m.histogram)
                bars->data.pointColors.push_back(v < 0 ? indicator.macdHistogramNegativeColor
                                                       : indicator.macdHistogramPositiveColor);
            out.push_back(bars);
        }
        if (indicator.macdType != MacdType::Histogram) {
            out.push_back(part<DerivedLine>(indicator, name + QStringLiteral(" line"), x, std::move(m.macd),
                                            indicator.macdLineColor, indicator.macdLineWidth, false));
        }
        signal(std::move(m.signal));
        break;
    }
    case IndicatorKind::Momentum:
        // A level reference line at 100, drawn in the upper line's style and kept out of the
        // legend.
        out.push_back(part<DerivedLine>(indicator, name + QStringLiteral(" centre"), x,
                                        constant(x.size(), 100), indicator.upperLineColor,
                                        indicator.upperLineWidth, false));
        signal(momentum(values, indicator.period));
        break;
    case IndicatorKind::RelativeStrengthIndex:
        addZones(out, indicator, x, name);
        signal(relativeStrengthIndex(values, indicator.period));
        break;
    case IndicatorKind::SimpleMovingAverage:
        signal(simpleMovingAverage(values, indicator.period));
        break;
    case IndicatorKind::Stochastic: {
        StochasticValues s = stochastic(prices, indicator.period, indicator.kPeriod, indicator.dPeriod);
        addZones(out, indicator, x, name);
        // The main line of this indicator is %K, added last; %D is an auxiliary line with the
        // period line's style.
        out.push_back(part<DerivedLine>(indicator, name + QStringLiteral(" %D"), x, std::move(s.d),
                                        indicator.periodLineColor, indicator.periodLineWidth, false));
        signal(std::move(s.k));
        break;
    }
    case IndicatorKind::TriangularMovingAverage:
        signal(triangularMovingAverage(values, indicator.period));
        break;
    }
    return out;
}

// Fits or averages the source's values and returns a single line, or nothing when no fit is found.
// Style falls back to the source where unset: an empty name becomes the source's name plus "
// trend", and an invalid colour becomes sourceColor.
SeriesList trendlineSeries(const Trendline &trendline, const CartesianSeries &source,
                           const QColor &sourceColor, std::optional<TrendlineFit> *fitOut)
{
    const SeriesData &d = source.data;
    // A series whose x is shorter than its values is treated like one with categories, using the
    // indices 0, 1, 2 and so on as x. This also keeps d.x[i] below within range.
    const bool categories = d.hasCategories() || d.x.size() < size_t(d.size());
    std::vector<double> x;
    for (int i = 0; i < d.size(); ++i)
        x.push_back(categories ? double(i) : d.x[i]);
    auto line = std::make_shared<DerivedLine>();
    line->name = trendline.name.isEmpty() ? source.name + QStringLiteral(" trend") : trendline.name;
    line->color = trendline.color.isValid() ? trendline.color : sourceColor;
    line->width = trendline.width;
    line->dashArray = trendline.dashArray;
    line->opacity = trendline.opacity;
    // Hiding the source hides its trend line too, whereas the legend entry follows the trend
    // line's own setting.
    line->isVisible = trendline.isVisible && source.isVisible;
    line->isVisibleInLegend = trendline.isVisibleInLegend;
    line->markerSettings.isVisible = trendline.markerVisible;
    line->animationDuration = trendline.animationDuration;
    line->xAxisName = source.xAxisName;
    line->yAxisName = source.yAxisName;
    if (categories)
        line->data.categories = d.categories;

    // A moving average has one value per source point and no fitted equation, so it returns here
    // with fitOut untouched and the forecasts unused.
    if (trendline.type == TrendlineType::MovingAverage) {
        line->data.x = categories ? std::vector<double>{} : x;
        line->data.y = simpleMovingAverage(d.y, trendline.period);
        return {line};
    }
    const auto fit = fitTrendline(trendline.type, x, d.y, trendline.polynomialOrder);
    // Written before the early return, so a caller also learns that no fit was found.
    if (fitOut)
        *fitOut = fit;
    // The check for empty x also protects the dereferences of minmax_element's results below.
    if (!fit || x.empty())
        return {};
    if (categories) {
        // A category axis has no room before the first or after the last slot.
        for (double v : x)
            line->data.y.push_back(trendlineValue(trendline.type, *fit, v));
        return {line};
    }
    // The ends are searched for because x need not be sorted. Negative forecasts count as 0. With
    // x from 2 to 10, backward 1 and forward 3, the line runs from 1 to 13.
    const auto [low, high] = std::minmax_element(x.begin(), x.end());
    const double from = *low - std::max(0.0, trendline.backwardForecast);
    const double to = *high + std::max(0.0, trendline.forwardForecast);
    // Two points define a straight line; curves need the finer sampling. Either way samples is at
    // least 2, so the division by samples - 1 is never by zero.
    const int samples = trendline.type == TrendlineType::Linear ? 2 : kCurveSamples;
    for (int i = 0; i < samples; ++i) {
        const double at = from + (to - from) * i / (samples - 1);
        line->data.x.push_back(at);
        const double value = trendlineValue(trendline.type, *fit, at);
        // A curve may have no finite value at some x, particularly in the forecast range; such a
        // point becomes empty rather than passing an infinity on to the layout.
        line->data.y.push_back(std::isfinite(value) ? value : kEmpty);
    }
    return {line};
}

CartesianChartDescription withDerivedSeries(CartesianChartDescription description,
                                            std::vector<std::function<void()>> *reports)
{
    // Must run before the loops below, or old trend lines and indicators would remain beside the
    // new ones when a description that already went through here comes back.
    std::erase_if(description.series,
                  [](const auto &s) { return dynamic_cast<const DerivedSeries *>(s.get()); });
    // Kept apart because appending to description.series inside the loop over it would invalidate
    // the loop's iterators.
    SeriesList added;
    for (const auto &source : description.series) {
        for (const Trendline &trendline : source->trendlines) {
            std::optional<TrendlineFit> fit;
            for (auto &s : trendlineSeries(trendline, *source, source->color, &fit))
                added.push_back(s);
            // A moving average or a failed fit leaves fit empty and so reports nothing. The
            // callback and the fit are captured by value, so the report can still be called after
            // the description is gone; calling it is left to the caller.
            if (fit && trendline.onRenderDetailUpdate && reports)
                reports->push_back(
                    [callback = trendline.onRenderDetailUpdate, fit = *fit] { callback(fit); });
        }
    }
    for (const TechnicalIndicator &indicator : description.indicators) {
        // The first series with the name wins, and an indicator whose name matches none is
        // skipped. Derived series are still in added at this point, so an indicator cannot take
        // one as its source.
        const auto source = std::find_if(description.series.begin(), description.series.end(),
                                         [&](const auto &s) { return s->name == indicator.seriesName; });
        if (source == description.series.end())
            continue;
        for (auto &s : indicatorSeries(indicator, pricesOf(**source))) {
            // On a category axis the points go by slot, so the numeric x that pricesOf supplied is
            // replaced by the source's categories.
            if ((*source)->data.hasCategories()) {
                s->data.categories = (*source)->data.categories;
                s->data.x.clear();
            }
            added.push_back(s);
        }
    }
    description.series.insert(description.series.end(), added.begin(), added.end());
    return description;
}

} // namespace charts

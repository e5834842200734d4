/*
 * Shows weekday visitor columns with a trendline, and an annotation with the line's equation and
 * R². Control runs in a loop: build makes the series and the annotation from the state, the fitted
 * line is reported back through a callback, and onRenderDetailUpdate stores the values and may ask
 * for another build. The annotation thus shows the fit reported before the current build. Its size
 * and place depend on the measured equation text.
 */
#include "charts/cartesian/data_annotation.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/trendline/trendline_samples.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

using namespace charts;

namespace {

const QColor kTextColor = QColor::fromRgba(0xFF333333);

// The visitor counts per weekday, made anew on every call.
SeriesList _getTrendLineDefaultSeries(_TrendLineDefaultState &state)
{
    auto visitors = cartesian_sample::series<ColumnSeries>(QStringLiteral("Visitors count"));
    visitors->data = cartesian_sample::categories({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
                                                  {12500, 14000, 22000, 26000, 19000, 28000, 32000});
    Trendline trendline;
    trendline.type = state._type;
    trendline.polynomialOrder = state._polynomialOrder;
    trendline.period = state._period;
    trendline.color = QColor::fromRgba(0xFFC06C84);
    trendline.width = 3;
    trendline.dashArray = {15, 3, 3, 3};
    trendline.markerVisible = false;
    trendline.forwardForecast = 0;
    trendline.backwardForecast = 0;
    // The lambda keeps a reference to the state, so the state must outlive any call of it. The
    // report goes through runAction rather than straight to the handler.
    trendline.onRenderDetailUpdate = [&state](const TrendlineFit &fit) {
        state.runAction([&] { state.onRenderDetailUpdate(fit); });
    };
    visitors->trendlines = {trendline};
    return {visitors};
}

} // namespace

void _TrendLineDefaultState::initState()
{
    isRSquareShown = false;
    isEquationShown = false;
    _rSquare.clear();
    _type = TrendlineType::Linear;
    _polynomialOrder = 2;
    _period = 2;
    isLegendTapped = false;
    trendlineTypes = {QStringLiteral("linear"),      QStringLiteral("exponential"),
                      QStringLiteral("power"),       QStringLiteral("logarithmic"),
                      QStringLiteral("polynomial"),  QStringLiteral("movingAverage")};
    // The fields are set before the base initialisation, the opposite order to
    // IndicatorSampleState.
    SampleViewState::initState();
}

void _TrendLineDefaultState::dispose()
{
    // The slopes are optional and stay unset until a first fit has been reported.
    if (slopes)
        slopes->clear();
    trendlineTypes.clear();
    SampleViewState::dispose();
}

bool _TrendLineDefaultState::isLandscape() const
{
    // Without a view the answer is false, so the layout falls back to portrait; a square view
    // counts as portrait too.
    return view() && view()->width() > view()->height();
}

QSizeF _TrendLineDefaultState::annotationSize() const
{
    const bool portrait = !isLandscape();
    double width = 170;
    // An equation 200 wide gives a box of 220 in portrait and 200 in landscape; one of 170 or
    // less, or none measured yet, keeps 170.
    if (equationSize && equationSize->width() > 170)
        width = portrait ? 220 : equationSize->width();
    return {width, portrait ? 90.0 : 50.0};
}

QString _TrendLineDefaultState::annotationCategory() const
{
    // A wide equation moves the centred box one category to the left, from Thu to Wed. The limit
    // of 170 is the same as in annotationSize and the two should change together.
    return equationSize && equationSize->width() > 170 ? QStringLiteral("Wed") : QStringLiteral("Thu");
}

QWidget *_TrendLineDefaultState::build()
{
    auto d = cartesian_sample::description(AxisKind::Category);
    d.primaryYAxis.labelFormat = QStringLiteral("{value}");
    d.primaryYAxis.numberStyle = NumberStyle::Compact;
    d.primaryYAxis.maximum = 40000;
    d.primaryYAxis.interval = 10000;
    d.primaryYAxis.title = QString();
    d.series = _getTrendLineDefaultSeries(*this);
    auto *chart = cartesian_sample::newChart(std::move(d), {std::make_shared<TooltipBehavior>()});

    auto box = std::make_shared<DataAnnotation>();
    box->x = annotationCategory();
    // Near the top of the value axis, which ends at 40000.
    box->y = 34000;
    box->region = AnnotationRegion::Chart;
    box->alignment = Qt::AlignCenter;
    box->size = annotationSize();
    const bool portrait = !isLandscape();
    const QString equation = isEquationShown ? equationText : QString();
    const QString rSquare = isRSquareShown ? QStringLiteral("R² = ") + _rSquare : QString();
    const bool shown = !isLegendTapped;
    // Everything is captured by value, so painting doesn't touch the state; a changed flag or text
    // shows up after the next build.
    box->content = [equation, rSquare, shown, portrait](QPainter &painter, const QRectF &rect) {
        if (!shown)
            return;
        const QFontMetricsF metrics(painter.font());
        painter.setPen(kTextColor);
        const double line = metrics.height();
        const QRectF first(rect.left(), rect.top(), rect.width(), line);
        // In portrait the box is 220 wide at most, so a longer equation is cut with an ellipsis.
        painter.drawText(first, Qt::AlignCenter, metrics.elidedText(equation, Qt::ElideRight, rect.width()));
        const QRectF second = first.translated(0, line + (portrait ? 20 : 8));
        painter.drawText(second, Qt::AlignCenter, rSquare);
    };
    chart->addAnnotation(box);
    return chart;
}

void _TrendLineDefaultState::onRenderDetailUpdate(const TrendlineFit &fit)
{
    const QString rSquare = trend_text::rounded(fit.rSquared, 4);
    // Must be worked out before the new values are stored below, or nothing would ever differ. R²
    // is compared as text rounded to 4 places, so a smaller change in it doesn't count, while
    // slope and intercept are compared exactly. A first report counts as changed because the
    // optionals are unset.
    const bool changed = rSquare != _rSquare || !intercept || *intercept != fit.intercept || !slopes ||
                         *slopes != fit.slope;
    _rSquare = rSquare;
    slopes = fit.slope;
    intercept = fit.intercept;
    _getSlopeEquation(fit.slope, fit.intercept);
    // The annotation shows the new values at the next build; one is asked for only
    // when they changed, since every build fits the line and reports again.
    if (changed && (isRSquareShown || isEquationShown))
        setState();
}

void _TrendLineDefaultState::_getSlopeEquation(const std::vector<double> &slopeList, double interceptValue)
{
    // The text uses the first slope, or 0 when the list is empty.
    equationText = trend_text::slopeEquation(slopeList.empty() ? 0.0 : slopeList.front(), interceptValue);
    // Measured here, outside painting, because build needs the width to choose the size and
    // category of the box.
    equationSize = QFontMetricsF(QApplication::font()).size(Qt::TextSingleLine, equationText);
}

std::unique_ptr<ViewState> TrendLineDefault::createState() const
{
    return std::make_unique<_TrendLineDefaultState>();
}

/*
 * Shows a gauge as a widget, animates it and paints it at whatever size is asked for. setSettings
 * starts the animations at once on a visible gauge, or leaves them pending for showEvent. The
 * range animation writes _rangeProgress and requests a repaint. Each paint lays the gauge out
 * again from the settings, then draws axis, range, needle and annotation in that order, so later
 * parts cover earlier ones.
 */
#include "charts/gauge/radial_gauge.h"

#include "charts/circular/sweep_gradient.h"
#include "charts/core/chart_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace charts {

namespace {

constexpr double kTitleGap = 5;

QFont fontOf(double size, bool bold)
{
    TextStyle style;
    style.fontSize = size;
    style.bold = bold;
    return style.font();
}

GaugeTextMeasure measureWith(const QFont &font)
{
    // The font is captured by copy, so the returned function can outlive the argument. The
    // measured width gets 2 extra.
    return [font](const QString &text) { return QFontMetricsF(font).size(0, text) + QSizeF(2, 0); };
}

} // namespace

RadialGauge::RadialGauge(QWidget *parent) : ChartView(parent) {}

RadialGauge::~RadialGauge()
{
    // As a child the animation would be deleted only in the base destructor, after this class's
    // members are gone. Deleting it here ends it while they still exist; the pointer is null if it
    // has already deleted itself.
    delete _rangeAnimation;
}

void RadialGauge::setSettings(RadialGaugeSettings settings)
{
    _settings = std::move(settings);
    if (_settings.background.isValid()) {
        // Starts from a copy of the current theme, so only the background changes.
        ChartTheme t = theme();
        t.background = _settings.background;
        setTheme(t);
    }
    // A run left from the previous settings has to go before the progress is reset, or its next
    // tick would overwrite the new value.
    delete _rangeAnimation;
    _rangeProgress = 1.0;
    _animationPending = !isVisible();
    if (!_animationPending)
        startAnimations();
    emit laidOut();
    update();
}

void RadialGauge::showEvent(QShowEvent *event)
{
    ChartView::showEvent(event);
    // Clearing the flag keeps the animations from replaying each time the gauge is hidden and
    // shown again.
    if (_animationPending) {
        _animationPending = false;
        startAnimations();
    }
}

void RadialGauge::startAnimations()
{
    startAnimation(_settings.enterAnimationMs);
    // On this early return _rangeProgress keeps the 1.0 from setSettings, so the band is drawn at
    // its full value.
    if (!_settings.range || _settings.range->animationMs <= 0 || !animationsEnabled())
        return;
    _rangeProgress = 0.0;
    _rangeAnimation = new QVariantAnimation(this);
    _rangeAnimation->setStartValue(0.0);
    _rangeAnimation->setEndValue(1.0);
    _rangeAnimation->setDuration(_settings.range->animationMs);
    QEasingCurve curve(QEasingCurve::OutBack);
    curve.setOvershoot(1.0); // a slight overshoot before it settles
    _rangeAnimation->setEasingCurve(curve);
    connect(_rangeAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _rangeProgress = v.toDouble();
        update();
    });
    // The animation deletes itself when it stops, which also resets the QPointer; that is why
    // other methods can test or delete it at any time.
    _rangeAnimation->start(QAbstractAnimation::DeleteWhenStopped);
}

void RadialGauge::animationFinished()
{
    // Finishing the gauge (an export, a test) finishes its pointer too.
    if (_rangeAnimation)
        _rangeAnimation->stop();
    // Stopping leaves the progress at its last tick, so the final value is set by hand.
    _rangeProgress = 1.0;
}

QRectF RadialGauge::titleRect(const QSizeF &size) const
{
    const QRectF area = QRectF(QPointF(0, 0), size).marginsRemoved(chartMargins());
    // Without a title the rectangle keeps its place and width but has no height.
    if (_settings.title.isEmpty())
        return QRectF(area.topLeft(), QSizeF(area.width(), 0));
    return QRectF(area.left(), area.top(), area.width(),
                  QFontMetricsF(fontOf(_settings.titleFontSize, false)).height());
}

QRectF RadialGauge::plotAreaFor(const QSizeF &size) const
{
    QRectF area = QRectF(QPointF(0, 0), size).marginsRemoved(chartMargins());
    if (!_settings.title.isEmpty())
        area.setTop(titleRect(size).bottom() + kTitleGap);
    return area;
}

QRectF RadialGauge::plotArea() const
{
    return plotAreaFor(QSizeF(size()));
}

QFont RadialGauge::labelFont() const
{
    return fontOf(_settings.axis.labelFontSize, false);
}

QFont RadialGauge::annotationFont() const
{
    // The default font is never measured with: layoutGauge asks for the annotation's size only
    // when there is an annotation.
    return _settings.annotation ? fontOf(_settings.annotation->fontSize, _settings.annotation->bold)
                                : QFont();
}

// Picks the part's own colour, then the settings' text colour, then the theme's. The settings'
// colour starts as black, so the theme is reached only if it was set to an invalid colour.
QColor RadialGauge::textColor(const QColor &own) const
{
    if (own.isValid())
        return own;
    return _settings.textColor.isValid() ? _settings.textColor : theme().text;
}

GaugeGeometry RadialGauge::geometryFor(const QSizeF &size) const
{
    return layoutGauge(_settings, plotAreaFor(size), measureWith(labelFont()), measureWith(annotationFont()));
}

void RadialGauge::paintAxis(QPainter &painter, const GaugeGeometry &g) const
{
    const RadialAxis &axis = _settings.axis;
    const QColor line = textColor(axis.lineColor);
    painter.fillPath(arcBand(g.centre, g.bandRadius, g.lineThickness, axis.startAngle, axisSweep(axis)),
                     line);
    // Flat caps end each tick exactly at its computed points; square ones would lengthen it by
    // half the pen width at both ends.
    painter.setPen(QPen(axis.tickColor.isValid() ? axis.tickColor : line, axis.tickThickness, Qt::SolidLine,
                        Qt::FlatCap));
    for (const QLineF &tick : g.majorTicks)
        painter.drawLine(tick);
    for (const QLineF &tick : g.minorTicks)
        painter.drawLine(tick);
    painter.setFont(labelFont());
    painter.setPen(textColor(axis.labelColor));
    for (const GaugeLabel &label : g.labels)
        painter.drawText(label.rect, Qt::AlignCenter, label.text);
}

// Multiplies the sweep by the progress before limiting it. On a 280 degree scale at progress 1.1,
// a half-way value grows from 140 to 154 degrees, while a full one would reach 308 and is held at
// 280.
void RadialGauge::paintRange(QPainter &painter, const GaugeGeometry &g, double progress) const
{
    if (!_settings.range)
        return;
    const RangePointer &range = *_settings.range;
    // The overshoot may carry the band past its value but never past the scale.
    const double sweep = std::clamp(g.rangeSweep * progress, 0.0, axisSweep(_settings.axis));
    const QPainterPath band = arcBand(g.centre, g.bandRadius, g.rangeWidth, g.rangeStartAngle, sweep);
    if (band.isEmpty())
        return;
    // The gradient receives the sweep of this frame, not that of the whole axis, so it is made
    // anew as the band grows.
    if (range.gradient.isEmpty())
        painter.fillPath(band, range.color);
    else
        painter.fillPath(band, sweepGradient(g.centre, g.rangeStartAngle, sweep, range.gradient));
}

void RadialGauge::paintNeedle(QPainter &painter, const GaugeGeometry &g) const
{
    if (!_settings.needle)
        return;
    const QColor color = textColor(_settings.needle->color);
    // Without a pen no outline widens the needle or the knob. The knob comes second and covers the
    // needle's wide end.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(g.needle);
    painter.drawEllipse(g.centre, g.knobRadius, g.knobRadius);
}

void RadialGauge::paintChart(QPainter &painter, const QSizeF &size, bool finished) const
{
    // Only unfinished painting fades in; a finished one keeps full opacity.
    if (!finished)
        painter.setOpacity(animationProgress());
    // Exports paint on an image, which knows nothing of the widget's direction.
    painter.setLayoutDirection(layoutDirection());
    if (!_settings.title.isEmpty()) {
        painter.setFont(fontOf(_settings.titleFontSize, false));
        painter.setPen(textColor({}));
        const QRectF rect = titleRect(size);
        painter.drawText(rect, Qt::AlignCenter,
                         fittedText(_settings.title, fontOf(_settings.titleFontSize, false), rect.width()));
    }
    const GaugeGeometry g = geometryFor(size);
    paintAxis(painter, g);
    // A finished painting ignores the running progress, so an export made halfway through still
    // shows the full value.
    paintRange(painter, g, finished ? 1.0 : _rangeProgress);
    paintNeedle(painter, g);
    if (_settings.annotation) {
        painter.setFont(annotationFont());
        painter.setPen(textColor(_settings.annotation->color));
        painter.drawText(g.annotationRect, Qt::AlignCenter, _settings.annotation->text);
    }
}

} // namespace charts

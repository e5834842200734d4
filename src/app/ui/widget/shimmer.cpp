/*
 * Paints a rounded block whose gradient moves with a looping animation. Each animation step only
 * requests a repaint; paintEvent() then reads the current phase and builds the gradient afresh
 * from it. Showing and hiding the widget start and stop the animation.
 */
#include "app/ui/widget/shimmer.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

QLinearGradient shimmerGradient(qreal phase, const QSizeF &size)
{
    // Maps phase 0..1 to a shift of -width..+width. At width 200 the gradient starts at x = -200
    // for phase 0, at 0 for phase 0.5 and at 200 for phase 1.
    const qreal shift = (phase * 2.0 - 1.0) * size.width();
    QLinearGradient gradient(QPointF(shift, 0), QPointF(shift + size.width(), size.height() / 2.0));
    gradient.setColorAt(0.0, QColor::fromRgba(kShimmerBase));
    gradient.setColorAt(0.35, QColor::fromRgba(kShimmerBase));
    gradient.setColorAt(0.5, QColor::fromRgba(kShimmerHighlight));
    gradient.setColorAt(0.65, QColor::fromRgba(kShimmerBase));
    gradient.setColorAt(1.0, QColor::fromRgba(kShimmerBase));
    return gradient;
}

ShimmerBox::ShimmerBox(QWidget *parent) : QWidget(parent), _sweep(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("shimmerBox"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(40);
    _sweep->setStartValue(0.0);
    _sweep->setEndValue(1.0);
    _sweep->setDuration(kShimmerSweepMs);
    // A loop count of -1 repeats until stop() is called.
    _sweep->setLoopCount(-1);
    connect(_sweep, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ShimmerBox::setText(const QString &text)
{
    _text = text;
    update();
}

qreal ShimmerBox::phase() const
{
    return _sweep->currentValue().toReal();
}

bool ShimmerBox::isSweeping() const
{
    return _sweep->state() == QAbstractAnimation::Running;
}

void ShimmerBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(shape, shimmerGradient(phase(), size()));
    if (!_text.isEmpty()) {
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }
}

// Sweeps only while on screen.
void ShimmerBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _sweep->start();
}

void ShimmerBox::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Starting a stopped animation rewinds it, so the next show begins again at phase 0.
    _sweep->stop();
}

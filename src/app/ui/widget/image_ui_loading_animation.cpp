/*
 * A looping animation runs its value from 0 to 1 and asks for a repaint at each change. Painting
 * reads that value back as the phase and draws both dividers with one gradient made for the phase
 * and the widget's size.
 */
#include "app/ui/widget/image_ui_loading_animation.h"

#include "app/ui/widget/shimmer.h"

#include <QPainter>
#include <QVariantAnimation>

ImageUiLoadingAnimation::ImageUiLoadingAnimation(QWidget *parent)
    : QWidget(parent), _sweep(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _sweep->setStartValue(0.0);
    _sweep->setEndValue(1.0);
    _sweep->setDuration(kSweepMs);
    _sweep->setLoopCount(-1);
    connect(_sweep, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    _sweep->start();
}

qreal ImageUiLoadingAnimation::phase() const
{
    return _sweep->currentValue().toReal();
}

QList<QLineF> ImageUiLoadingAnimation::dividerLines() const
{
    // Two equal flexible areas, each followed by a divider.
    const qreal half = height() / 2.0;
    // The 1-pixel pen is centred on its line, so half a pixel less fills one whole row: at height
    // 100 the lines lie at 49.5 and 99.5.
    return {QLineF(0, half - 0.5, width(), half - 0.5), QLineF(0, height() - 0.5, width(), height() - 0.5)};
}

void ImageUiLoadingAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(QBrush(shimmerGradient(phase(), size())), 1.0));
    for (const QLineF &line : dividerLines())
        painter.drawLine(line);
}

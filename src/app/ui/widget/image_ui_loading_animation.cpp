#include "app/ui/widget/image_ui_loading_animation.h"

#include <QLinearGradient>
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
    return {QLineF(0, half - 0.5, width(), half - 0.5), QLineF(0, height() - 0.5, width(), height() - 0.5)};
}

void ImageUiLoadingAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The band runs from the top-left corner towards the middle of the right
    // edge, shifted across the width by the sweep.
    const qreal shift = (phase() * 2.0 - 1.0) * width();
    QLinearGradient gradient(QPointF(shift, 0), QPointF(shift + width(), height() / 2.0));
    gradient.setColorAt(0.0, QColor::fromRgba(kBase));
    gradient.setColorAt(0.35, QColor::fromRgba(kBase));
    gradient.setColorAt(0.5, QColor::fromRgba(kHighlight));
    gradient.setColorAt(0.65, QColor::fromRgba(kBase));
    gradient.setColorAt(1.0, QColor::fromRgba(kBase));
    painter.setPen(QPen(QBrush(gradient), 1.0));
    for (const QLineF &line : dividerLines())
        painter.drawLine(line);
}

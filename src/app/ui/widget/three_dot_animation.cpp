/*
 * Paints three blocks that swell and shrink one after another. Each has its own looping animation,
 * the second and third started by timers; each step requests a repaint, and paintEvent() reads the
 * scales back through dotScale(). The animations are built on show and destroyed when the owner
 * hides the widget, so start() runs only after a release or on first show.
 */
#include "app/ui/widget/three_dot_animation.h"

#include <QHideEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

ThreeDotAnimation::ThreeDotAnimation(QWidget *parent) : QWidget(parent)
{
    // Clicks pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

ThreeDotAnimation::~ThreeDotAnimation()
{
    release();
}

void ThreeDotAnimation::release()
{
    // Pending starts go first, so none fires on a released controller.
    for (QTimer *&timer : _pendingStarts) {
        delete timer;
        // Cleared pointers let showEvent() see that a new start is needed and make a second
        // release harmless.
        timer = nullptr;
    }
    for (QVariantAnimation *&controller : _controllers) {
        delete controller;
        controller = nullptr;
    }
}

QVariantAnimation *ThreeDotAnimation::buildController()
{
    auto *controller = new QVariantAnimation(this);
    // One loop covers both growing and shrinking: the value climbs from 0 to 1 at the halfway key
    // and falls back to 0, so loops join without a jump.
    controller->setDuration(2 * kPeriodMs);
    controller->setStartValue(0.0);
    controller->setKeyValueAt(0.5, 1.0);
    controller->setEndValue(0.0);
    controller->setLoopCount(-1);
    connect(controller, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    return controller;
}

void ThreeDotAnimation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // After a minimised window returns, the animations still exist and must not be built again
    // over the old ones.
    if (!_controllers[0])
        start();
}

void ThreeDotAnimation::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimised window hides it only for a while; being taken off the
    // screen by its owner is a removal.
    if (!event->spontaneous())
        release();
}

void ThreeDotAnimation::start()
{
    for (auto &controller : _controllers)
        controller = buildController();
    _controllers[0]->start();
    for (int i = 0; i < 2; ++i) {
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        QVariantAnimation *controller = _controllers[i + 1];
        connect(timer, &QTimer::timeout, controller, [controller] { controller->start(); });
        // The second dot starts one stagger after the first, the third two staggers after it,
        // giving the wave.
        timer->start(kStaggerMs * (i + 1));
        _pendingStarts[i] = timer;
    }
}

bool ThreeDotAnimation::isDotRunning(int i) const
{
    return _controllers[i] && _controllers[i]->state() == QAbstractAnimation::Running;
}

qreal ThreeDotAnimation::dotScale(int i) const
{
    // A dot still waiting for its timer rests at half size, which is also where its animation
    // begins, so it starts without a jump.
    if (!isDotRunning(i))
        return 0.5;
    // Maps 0..1 to 0.5..1: a value of 0.5 gives a scale of 0.75.
    return 0.5 + _controllers[i]->currentValue().toReal() / 2.0;
}

QRectF ThreeDotAnimation::dotBox(int i) const
{
    // The row is three dots and two gaps wide, centred in the widget. For i = 0 the slot is 0, or
    // 2 when mirrored.
    const qreal rowWidth = 3 * kDotWidth + 2 * kGap;
    const qreal left = (width() - rowWidth) / 2.0;
    const qreal top = (height() - kDotHeight) / 2.0;
    // Reading order: in right-to-left layouts the first dot is on the right.
    const int slot = layoutDirection() == Qt::RightToLeft ? 2 - i : i;
    return QRectF(left + slot * (kDotWidth + kGap), top, kDotWidth, kDotHeight);
}

QSize ThreeDotAnimation::sizeHint() const
{
    return QSize(3 * kDotWidth + 2 * kGap, kDotHeight) + QSize(20, 20);
}

void ThreeDotAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = palette().color(QPalette::Highlight);
    for (int i = 0; i < 3; ++i) {
        const QRectF box = dotBox(i);
        const qreal scale = dotScale(i);
        QRectF dot(0, 0, box.width() * scale, box.height() * scale);
        // Recentred after scaling, so a dot grows evenly from the middle of its fixed box.
        dot.moveCenter(box.center());
        painter.fillRect(dot, colour);
    }
}

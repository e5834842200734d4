/*
 * Wraps a widget so that it can be dragged aside and dismissed. An event filter on the content
 * turns mouse moves into an offset, and setOffset() places the content for drags, resizes and the
 * slide back alike. A release far enough, or askToDismiss(), leads to ask() and then decided(),
 * which either slides back or emits dismissed(). The awaiting and dismissed flags block new swipes
 * from the question onwards.
 */
#include "app/ui/widget/swipe_to_delete.h"

#include "app/ui/widget/material_icon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kStartDrag = 8; // pixels before a press becomes a drag
constexpr int kIconSize = 24;
} // namespace

SwipeToDelete::SwipeToDelete(QWidget *content, QWidget *parent)
    : QWidget(parent), _content(content), _back(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("swipeToDelete"));
    _content->setParent(this);
    _content->installEventFilter(this);
    // Mouse events go first to the child under the pointer, so children are watched too. Only
    // those existing now are found, so the content should be complete before it is wrapped.
    for (QWidget *child : _content->findChildren<QWidget *>())
        child->installEventFilter(this);
    _back->setDuration(kSlideBackMs);
    _back->setEndValue(0);
    connect(_back, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setOffset(v.toInt()); });
    setSizePolicy(_content->sizePolicy());
}

// A content of fixed size has no size hint of its own that says so.
QSize SwipeToDelete::sizeHint() const
{
    // A fixed size sets minimum and maximum alike, so the two bounds yield exactly that size
    // whatever the hint says.
    return _content->sizeHint().expandedTo(_content->minimumSize()).boundedTo(_content->maximumSize());
}

QSize SwipeToDelete::minimumSizeHint() const
{
    return _content->minimumSizeHint().expandedTo(_content->minimumSize());
}

bool SwipeToDelete::hasHeightForWidth() const
{
    return _content->hasHeightForWidth();
}

int SwipeToDelete::heightForWidth(int width) const
{
    if (!_content->hasHeightForWidth())
        return -1;
    return std::clamp(_content->heightForWidth(width), _content->minimumHeight(), _content->maximumHeight());
}

void SwipeToDelete::setOffset(int offset)
{
    _offset = std::max(0, offset);
    // The offset counts towards the end edge and is never negative; only the x position is
    // mirrored, so 50 becomes x = -50 in a right-to-left layout.
    const int x = isRightToLeft() ? -_offset : _offset;
    _content->setGeometry(x, 0, width(), height());
    update();
}

void SwipeToDelete::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the content, so it must be given the new size here, keeping its offset.
    setOffset(_offset);
}

void SwipeToDelete::paintEvent(QPaintEvent *)
{
    if (_offset <= 0)
        return;
    QPainter painter(this);
    // The uncovered strip at the start edge holds the delete icon.
    const QRect strip =
        isRightToLeft() ? QRect(width() - _offset, 0, _offset, height()) : QRect(0, 0, _offset, height());
    painter.fillRect(strip, palette().color(QPalette::AlternateBase));
    const QRect icon(isRightToLeft() ? width() - 16 - kIconSize : 16, (height() - kIconSize) / 2, kIconSize,
                     kIconSize);
    painter.drawPixmap(icon, materialPixmap(MaterialGlyph::deleteIcon, QColor(0xD3, 0x2F, 0x2F), kIconSize));
}

bool SwipeToDelete::eventFilter(QObject *, QEvent *event)
{
    if (_awaiting || _dismissed)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            _pressAt = mouse->globalPosition();
            _dragging = false;
            _back->stop();
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!_pressAt || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPointF moved = mouse->globalPosition() - *_pressAt;
        const qreal forward = isRightToLeft() ? -moved.x() : moved.x();
        // A drag begins only when mostly horizontal: 9 pixels forward and 4 down starts one, 9
        // forward and 10 down does not. Once begun, it no longer depends on the direction.
        if (!_dragging && forward > kStartDrag && std::abs(moved.x()) > std::abs(moved.y()))
            _dragging = true;
        if (_dragging)
            setOffset(int(std::max(0.0, forward)));
        // Moves of a drag are kept from the content; earlier ones still reach it.
        return _dragging;
    }
    case QEvent::MouseButtonRelease: {
        // Remembered before the reset, because the press must be over by the time released() asks
        // for a decision.
        const bool wasDragging = _dragging;
        _pressAt.reset();
        _dragging = false;
        if (wasDragging) {
            released();
            return true; // a swipe is not a click
        }
        return false;
    }
    default:
        return false;
    }
}

void SwipeToDelete::askToDismiss()
{
    // A held mouse button also blocks the request, so it cannot cut into a swipe.
    if (_awaiting || _dismissed || _pressAt)
        return;
    ask();
}

void SwipeToDelete::released()
{
    // At width 300 the limit is 120 pixels: 119 slides back, 120 asks.
    if (_offset < width() * kThreshold) {
        slideBack();
        return;
    }
    ask();
}

void SwipeToDelete::ask()
{
    // Set before asking, since decided() ignores answers while nothing is awaited and the
    // confirmation may answer at once.
    _awaiting = true;
    if (!_confirm) {
        decided(true);
        return;
    }
    // The answer may come after this widget is gone; the guarded pointer then drops it.
    QPointer<SwipeToDelete> self(this);
    _confirm([self](bool yes) {
        if (self)
            self->decided(yes);
    });
}

void SwipeToDelete::decided(bool yes)
{
    if (!_awaiting)
        return; // one decision per swipe
    _awaiting = false;
    if (!yes) {
        slideBack();
        return;
    }
    _dismissed = true;
    // Moves the content wholly out of view. Nothing here deletes the widget; that is left to
    // whoever handles the signal.
    setOffset(width());
    emit dismissed();
}

void SwipeToDelete::slideBack()
{
    _back->stop();
    // Starts from wherever the content is now. After a refused keyboard request that is usually 0,
    // so nothing visibly moves.
    _back->setStartValue(_offset);
    _back->start();
}

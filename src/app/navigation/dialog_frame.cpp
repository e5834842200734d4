/*
 * Dresses an open dialog and guards its focus. The backdrop and the frame are children of the
 * window and the dialog they cover; each watches its parent through an event filter to keep the
 * same size, and both let mouse events through unless the backdrop has a click handler. The focus
 * keeper listens to the application's focus changes and acts one event-loop turn later.
 */
#include "app/navigation/dialog_frame.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace navigation {

DialogBackdrop::DialogBackdrop(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("dialogBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window->rect());
    // A child is not told when its parent is resized, so the backdrop watches the window's own
    // events.
    window->installEventFilter(this);
}

bool DialogBackdrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void DialogBackdrop::setClickHandler(std::function<void()> onClick)
{
    _onClick = std::move(onClick);
    // Passing an empty function clears the handler and lets clicks through to the window again.
    setAttribute(Qt::WA_TransparentForMouseEvents, !_onClick);
}

void DialogBackdrop::mousePressEvent(QMouseEvent *event)
{
    // Accepted so that the press does not travel on to the window behind.
    event->accept();
}

void DialogBackdrop::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Acts on release, and only inside the backdrop, so dragging off it before letting go cancels
    // the click.
    if (_onClick && rect().contains(event->position().toPoint()))
        _onClick();
}

void DialogBackdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, kAlpha));
}

DialogFrame::DialogFrame(QWidget *dialog) : QWidget(dialog)
{
    setObjectName(QStringLiteral("dialogFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(dialog->rect());
    dialog->installEventFilter(this);
}

QColor DialogFrame::borderColour(const QColor &background)
{
    // Lightness runs from 0 to 255: a background of 40 gets the lighter grey, one of 240 the
    // darker.
    return background.lightness() < 128 ? QColor(0x8E9099) : QColor(0x74777F);
}

bool DialogFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        // Children added after the frame would cover it.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
            event->type() == QEvent::ChildAdded) {
            setGeometry(parentWidget()->rect());
            raise();
        }
    }
    return false;
}

void DialogFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor background = parentWidget()->palette().color(parentWidget()->backgroundRole());
    painter.setPen(QPen(borderColour(background), 1));
    painter.setBrush(Qt::NoBrush);
    const QVariant own = parentWidget()->property("cornerRadius");
    const qreal radius = own.isValid() ? own.toReal() : 4.0;
    // The pen is centred on its path, so half a pixel of inset keeps the line whole: at a width of
    // 100 the path runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

DialogFocusKeeper::DialogFocusKeeper(QWidget *dialog) : QObject(dialog), _dialog(dialog)
{
    connect(qApp, &QApplication::focusChanged, this, &DialogFocusKeeper::focusMoved);
}

void DialogFocusKeeper::focusMoved(QWidget *from, QWidget *to)
{
    // Only a move within the dialog, away from a control that is no longer visible, counts;
    // ordinary tabbing leaves the old control visible and stops here.
    if (!from || !to || from->isVisible() || !_dialog->isAncestorOf(from) || !_dialog->isAncestorOf(to))
        return;
    // Looked at once the hiding and showing are over, in the next turn.
    QTimer::singleShot(0, this, [lost = QPointer<QWidget>(from), taker = QPointer<QWidget>(to)] {
        // Either control may be gone by now, hence the QPointers. If the focus has moved on from
        // the taker since, it is left where it is.
        if (lost && taker && lost->isVisible() && lost->isEnabled() &&
            taker->window()->focusWidget() == taker)
            lost->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace navigation

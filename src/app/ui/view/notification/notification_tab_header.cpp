/*
 * Turns clicks and keys on a tab into requests: choosing runs the `_chosen` callback, while the
 * arrow keys emit `stepped`. Neither marks the tab as current; the owner does that through
 * `setCurrent`, which updates the accessible state, the font and the underline together. The
 * underline and focus mark are painted by hand, so changes to either state ask for a repaint.
 */
#include "app/ui/view/notification/notification_tab_header.h"

#include "app/ui/widget/count_badge.h"
#include "app/ui/widget/focus_mark.h"
#include "app/ui/widget/material_icon.h"
#include "platform/accessible_role.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

NotificationTabHeader::NotificationTabHeader(const QString &text, char16_t glyph, const QString &badgeName,
                                             std::function<void()> chosen)
    : _chosen(std::move(chosen)), _glyph(glyph), _text(new QLabel(text)), _icon(new QLabel),
      _badge(new CountBadge)
{
    setCursor(Qt::PointingHandCursor);
    // Tab only: a click chooses the tab at once, a mark would only flash.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(text); // what a screen reader reads when the tab takes the focus
    accessible_role::set(this, QAccessible::PageTab);
    // Matches `_current`, which starts false, until `setCurrent` is called.
    accessible_role::setSelected(this, false);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(6);
    _icon->setObjectName(QStringLiteral("tabIcon"));
    drawIcon();
    _badge->setObjectName(badgeName);
    _badge->setColour(QColor(0xD3, 0x2F, 0x2F));
    // The stretches at both ends share the spare width, which keeps the text, icon and badge
    // together in the middle.
    row->addStretch(1);
    row->addWidget(_text);
    row->addWidget(_icon);
    row->addWidget(_badge);
    row->addStretch(1);
}

void NotificationTabHeader::drawIcon()
{
    // The colour is fixed in the pixmap, so a new palette shows only once this has run again.
    _icon->setPixmap(materialPixmap(_glyph, palette().color(QPalette::WindowText), 20));
}

void NotificationTabHeader::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && _icon)
        drawIcon();
}

void NotificationTabHeader::setText(const QString &text)
{
    _text->setText(text);
    setAccessibleName(text);
}

void NotificationTabHeader::setCurrent(bool current)
{
    _current = current;
    accessible_role::setSelected(this, current);
    QFont font = _text->font();
    font.setBold(current);
    _text->setFont(font);
    update();
}

void NotificationTabHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // The widget pressed also receives the release when the pointer has left it, so letting go
    // outside the tab cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        _chosen();
}

void NotificationTabHeader::keyPressEvent(QKeyEvent *event)
{
    // The keypad's Enter carries `KeypadModifier`, which is masked out so that it still chooses
    // the tab; with Ctrl, Shift or Alt held, even Return goes to the base class.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return QFrame::keyPressEvent(event); // Ctrl+Page Down and the like go on to the centre
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        _chosen();
        return;
    case Qt::Key_Right:
    case Qt::Key_Left: {
        // As the eye sees them: right to left, Right leads back in reading order.
        const int forward = isRightToLeft() ? -1 : 1;
        // Right to left, `forward` is -1: Right emits -1 and Left emits +1.
        emit stepped(event->key() == Qt::Key_Right ? forward : -forward);
        return;
    }
    default:
        QFrame::keyPressEvent(event);
    }
}

void NotificationTabHeader::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update();
}

void NotificationTabHeader::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}

void NotificationTabHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor line = palette().color(_current ? QPalette::Highlight : QPalette::Mid);
    // At a height of 40, the current tab's line fills rows 37 to 39, another tab's only row 39.
    painter.fillRect(QRect(0, height() - (_current ? 3 : 1), width(), _current ? 3 : 1), line);
    if (hasFocus())
        drawFocusMark(painter, rect(), palette(), 4);
}

/*
 * Builds a flat delete button and lays a red count over its top right corner. Setting the count, a
 * resize, and a theme or language event each redo just the part they make stale.
 */
#include "app/ui/view/notification/widget/badge.h"

#include "app/ui/widget/count_badge.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"

#include <QEvent>

NotificationDeleteBadge::NotificationDeleteBadge(QWidget *parent)
    : QToolButton(parent), _badge(new CountBadge(this))
{
    setObjectName(QStringLiteral("deleteBadge"));
    setAutoRaise(true);
    setIcon(materialIcon(MaterialGlyph::deleteIcon, palette().color(QPalette::ButtonText)));
    setIconSize(QSize(24, 24));
    setFixedSize(44, 40);
    _badge->setColour(QColor(0xD3, 0x2F, 0x2F));
    // A click on the count reaches the button beneath it, so the corner works like the rest.
    _badge->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NotificationDeleteBadge::setCount(int count)
{
    _badge->setCount(count);
    // Sized before it is moved, as the move reads its width: on a button 44 wide, a badge 18 wide
    // lands at x = 26.
    _badge->adjustSize();
    _badge->move(width() - _badge->width(), 0);
    setAccessibleName(localizedTexts(this).deleteSelectedNotifications(count));
}

int NotificationDeleteBadge::count() const
{
    return _badge->count();
}

void NotificationDeleteBadge::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    _badge->move(width() - _badge->width(), 0);
}

void NotificationDeleteBadge::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        setIcon(materialIcon(MaterialGlyph::deleteIcon, palette().color(QPalette::ButtonText)));
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange)
        setAccessibleName(localizedTexts(this).deleteSelectedNotifications(count()));
}

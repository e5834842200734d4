/*
 * Keeps a fixed-size round button over its parent without a layout. The constructor makes the
 * button an event filter on its parent, so the parent's resizes and direction changes run
 * placeOnParent(), while the button's own palette changes run paintIcon(). paintEvent() draws
 * fill, focus ring and icon itself and never calls the base version, so none of the style's button
 * drawing appears.
 */
#include "app/ui/widget/floating_button.h"

#include "app/ui/widget/material_icon.h"

#include <QEvent>
#include <QPainter>

FloatingButton::FloatingButton(char16_t glyph, Place place, QWidget *parent)
    : QToolButton(parent), _glyph(glyph), _place(place)
{
    setObjectName(QStringLiteral("floatingButton"));
    setFixedSize(kSize, kSize);
    setIconSize(QSize(24, 24));
    setCursor(Qt::PointingHandCursor);
    paintIcon();
    // The filter is set on the parent directly, so parent must not be null, although
    // placeOnParent() copes with having none.
    parent->installEventFilter(this);
    placeOnParent();
    raise();
}

bool FloatingButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        placeOnParent();
    // The parent's event is passed on rather than consumed, so the parent still handles its own
    // resize.
    return QToolButton::eventFilter(watched, event);
}

void FloatingButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintIcon();
}

void FloatingButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = palette().color(QPalette::Highlight);
    if (underMouse())
        fill = fill.lighter(115);
    painter.setBrush(fill);
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    // The focus mark, as the style gives other buttons once the keyboard has
    // moved the focus: a ring inside the fill, in the icon's colour (a ring
    // in the highlight colour would not show on a fill of that colour).
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(palette().color(QPalette::HighlightedText), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(5, 5, -5, -5));
    }
    const QSize size = iconSize();
    icon().paint(&painter, QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void FloatingButton::placeOnParent()
{
    const QWidget *host = parentWidget();
    if (!host)
        return;
    // In a 400 by 600 host, y is 600 - 56 - 16 = 528; x is 172 at the centre, 328 at the end
    // corner, and 16 there in a right-to-left layout.
    const int y = host->height() - kSize - kMargin;
    int x = (host->width() - kSize) / 2;
    if (_place == Place::bottomEnd)
        x = host->layoutDirection() == Qt::RightToLeft ? kMargin : host->width() - kSize - kMargin;
    move(x, y);
    raise();
}

void FloatingButton::paintIcon()
{
    setIcon(materialIcon(_glyph, palette().color(QPalette::HighlightedText)));
}

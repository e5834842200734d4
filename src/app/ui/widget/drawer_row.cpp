#include "app/ui/widget/drawer_row.h"

#include "app/ui/widget/elided_label.h"
#include "app/ui/widget/focus_mark.h"
#include "platform/accessible_role.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

void alignToReadingSide(QLabel *label)
{
    const Qt::Alignment side = label->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(side | Qt::AlignAbsolute | Qt::AlignVCenter);
}

DrawerRow::DrawerRow(const QString &text, QWidget *parent)
    : QWidget(parent), _layout(new QHBoxLayout(this)), _icon(new QLabel), _text(new WrappedElidedLabel(text))
{
    _layout->setContentsMargins(4, 2, 4, 2);
    _layout->setSpacing(8);
    _icon->setObjectName(QStringLiteral("icon"));
    _icon->hide();
    _text->setObjectName(QStringLiteral("text"));
    // Menu names come from the server as they are: plain text, wrapped.
    _layout->addWidget(_icon);
    _texts = new QVBoxLayout;
    _texts->setSpacing(0);
    _texts->addWidget(_text);
    _layout->addLayout(_texts, 1);
    alignToReadingSide(_text);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the focus on the row tapped, where the next key goes on
    // from (not on whatever holds the row, which shows no mark).
    setFocusPolicy(Qt::StrongFocus);
    // What a screen reader reads when the row takes the focus.
    setAccessibleName(text);
    accessible_role::set(this, QAccessible::Button);
}

QString DrawerRow::text() const
{
    return _text->fullText();
}

void DrawerRow::setMaximumLines(int lines)
{
    _text->setMaximumLines(lines);
}

void DrawerRow::addLeading(QWidget *widget)
{
    _layout->insertWidget(0, widget);
}

void DrawerRow::setIcon(const QPixmap &pixmap)
{
    _icon->setPixmap(pixmap);
    _icon->setVisible(!pixmap.isNull());
}

void DrawerRow::setSubtitle(const QString &subtitle)
{
    if (!_subtitle) {
        _subtitle = new QLabel;
        _subtitle->setObjectName(QStringLiteral("subtitle"));
        _subtitle->setWordWrap(true);
        QFont small = _subtitle->font();
        small.setPixelSize(11);
        _subtitle->setFont(small);
        alignToReadingSide(_subtitle);
        _texts->addWidget(_subtitle);
    }
    _subtitle->setText(subtitle);
    // A row without a title (the mute period's) is named by the line under it.
    if (text().isEmpty())
        setAccessibleName(subtitle);
}

void DrawerRow::addTrailing(QWidget *widget)
{
    _layout->addWidget(widget);
}

void DrawerRow::setIndent(int indent)
{
    _layout->insertSpacing(0, indent);
}

void DrawerRow::setTextStyle(int pixelSize, bool bold, const QColor &colour)
{
    QFont font = _text->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    _text->setFont(font);
    QPalette palette = _text->palette();
    palette.setColor(QPalette::WindowText, colour);
    _text->setPalette(palette);
}

void DrawerRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::ParentChange) {
        alignToReadingSide(_text);
        if (_subtitle)
            alignToReadingSide(_subtitle);
    }
}

void DrawerRow::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    drawFocusMark(painter, rect(), palette(), 4);
}

void DrawerRow::mousePressEvent(QMouseEvent *event)
{
    _pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void DrawerRow::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    const bool click = _pressed && inside && event->button() == Qt::LeftButton;
    _pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void DrawerRow::keyPressEvent(QKeyEvent *event)
{
    // Keys that a widget inside the row leaves (a star, a switch) are not the row's tap.
    const bool own = hasFocus();
    if (own &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

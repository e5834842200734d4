/*
 * Draws a tool button by hand so that its icon can turn and carry a count and a dot. A looping
 * animation writes the angle and requests repaints; the setters store their value and do the same.
 * sizeHint(), iconRect() and dotRect() share the same constants with paintEvent(), so a change to
 * one measure has to suit them all. The refresh variant funnels a shortcut and the click into one
 * signal.
 */
#include "app/ui/widget/spinning_icon_button.h"

#include "app/ui/widget/material_icon.h"

#include <QAction>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QVariantAnimation>

namespace {
constexpr int kPadding = 6;
constexpr int kCountGap = 2;
} // namespace

SpinningIconButton::SpinningIconButton(char16_t glyph, QWidget *parent)
    : QToolButton(parent), _glyph(glyph), _turn(new QVariantAnimation(this))
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    _turn->setStartValue(0.0);
    _turn->setEndValue(360.0);
    _turn->setDuration(kTurnMs);
    _turn->setLoopCount(-1);
    connect(_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _angle = v.toReal();
        update();
    });
}

void SpinningIconButton::setSpinning(bool spinning)
{
    // The animation's own state is the only record of spinning, so a repeated call changes nothing
    // and a running turn is not disturbed.
    if (spinning == isSpinning())
        return;
    if (spinning) {
        _turn->start();
    } else {
        _turn->stop();
        // stop() leaves the last angle in place, so the icon is set upright by hand.
        _angle = 0;
        update();
    }
}

bool SpinningIconButton::isSpinning() const
{
    return _turn->state() == QAbstractAnimation::Running;
}

void SpinningIconButton::setCount(std::optional<int> count)
{
    _count = count;
    // The count is part of sizeHint(), so layouts must ask for the size again.
    updateGeometry();
    update();
}

void SpinningIconButton::setDotVisible(bool visible)
{
    _dot = visible;
    update();
}

QString SpinningIconButton::countText() const
{
    // A count of 0 is still shown as "0"; only an unset count gives no text.
    return _count ? QString::number(*_count) : QString();
}

QSize SpinningIconButton::sizeHint() const
{
    QFont bold = font();
    bold.setBold(true);
    // Measured in bold because paintEvent() draws the count in bold. Without a count the hint is
    // 24 + 2 * 6 = 36 square; a count 16 pixels wide makes it 16 + 2 = 18 wider.
    const int countWidth = _count ? QFontMetrics(bold).horizontalAdvance(countText()) + kCountGap : 0;
    return {kIconSize + 2 * kPadding + countWidth, kIconSize + 2 * kPadding};
}

QRect SpinningIconButton::iconRect() const
{
    const int top = (height() - kIconSize) / 2;
    // The count stands before the icon in reading order.
    const int left = isRightToLeft() ? kPadding : width() - kPadding - kIconSize;
    return {left, top, kIconSize, kIconSize};
}

QRectF SpinningIconButton::dotRect() const
{
    const QRect icon = iconRect();
    // QRect::right() is left + width - 1, hence the + 1. An icon at left 6 has right() 29, so the
    // dot starts at 29 - 10 + 1 = 20 and ends at 30, flush with the icon's edge.
    const qreal x = isRightToLeft() ? icon.left() : icon.right() - 2 * kDotRadius + 1;
    return {x, qreal(icon.top()), 2.0 * kDotRadius, 2.0 * kDotRadius};
}

void SpinningIconButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style draws only the button's background and frame; icon and text are cleared so they
    // don't appear a second time under the ones painted below.
    option.icon = QIcon();
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const QColor colour =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const QRect icon = iconRect();
    if (_count) {
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(colour);
        const QRect text = isRightToLeft() ? QRect(icon.right() + kCountGap, 0, width(), height())
                                           : QRect(0, 0, icon.left() - kCountGap, height());
        painter.drawText(text, Qt::AlignVCenter | (isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight),
                         countText());
    }
    painter.save();
    // Rotation acts about the origin, so the origin moves to the icon's centre and back. QRectF
    // keeps the exact centre, 18 for an icon spanning 6 to 30, where QRect would round to 17 and
    // make the icon wobble.
    painter.translate(QRectF(icon).center());
    painter.rotate(_angle);
    painter.translate(-QRectF(icon).center());
    painter.drawPixmap(icon, materialPixmap(_glyph, colour, kIconSize));
    // Drops the rotation, so the dot stays put while the icon turns.
    painter.restore();
    if (_dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(dotRect());
    }
}

RefreshButton::RefreshButton(QWidget *scope, QWidget *parent)
    : SpinningIconButton(MaterialGlyph::refresh, parent)
{
    setObjectName(QStringLiteral("refreshButton"));
    auto *f5 = new QAction(this);
    f5->setShortcut(QKeySequence(Qt::Key_F5));
    // A widget-with-children shortcut is judged by the widget holding the action, so the action is
    // added to scope, though the button stays its parent.
    f5->setShortcutContext(scope ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
    (scope ? scope : this)->addAction(f5);
    connect(f5, &QAction::triggered, this, &RefreshButton::refreshRequested);
    connect(this, &QToolButton::clicked, this, &RefreshButton::refreshRequested);
}

/*
 * Draws a number in a pill that sizes itself to its text. setCount() clamps negative counts to 0,
 * shows or hides the badge and then renews its size. sizeHint() and paintEvent() have to use the
 * same font settings, or the text would not fit the pill.
 */
#include "app/ui/widget/count_badge.h"

#include <QPainter>

#include <algorithm>

CountBadge::CountBadge(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("countBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hide();
}

void CountBadge::setCount(int count)
{
    _count = std::max(0, count);
    setVisible(_count > 0);
    updateGeometry();
    // Sizes a badge that no layout manages.
    adjustSize();
    update();
}

QString CountBadge::text() const
{
    return textFor(_count);
}

QString CountBadge::textFor(int count)
{
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

void CountBadge::setColour(const QColor &colour)
{
    _colour = colour;
    update();
}

QSize CountBadge::sizeHint() const
{
    QFont small = font();
    small.setPixelSize(11);
    small.setBold(true);
    const int height = 18;
    // Never narrower than high, so a single digit sits in a circle; a text 20 pixels wide gives 30
    // by 18.
    return {std::max(height, QFontMetrics(small).horizontalAdvance(text()) + 10), height};
}

void CountBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = _colour.isValid() ? _colour : palette().color(QPalette::Highlight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    QFont small = font();
    small.setPixelSize(11);
    small.setBold(true);
    painter.setFont(small);
    // Black text on light fills, white on the others.
    painter.setPen(fill.lightness() > 150 ? Qt::black : Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

/*
 * Paints the whole button without the style, taking its colours from the parent's palette at each
 * paint, so no colour is stored here.
 */
#include "app/ui/widget/boxed_button.h"

#include <QApplication>
#include <QPainter>

BoxedButton::BoxedButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
}

QSize BoxedButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Centred text gets 14 pixels each side; a font 20 high gives 34, one 16 high the minimum 32.
    return {metrics.horizontalAdvance(text()) + 28, qMax(32, metrics.height() + 14)};
}

QPalette BoxedButton::surroundings() const
{
    return parentWidget() ? parentWidget()->palette() : QApplication::palette();
}

void BoxedButton::paintEvent(QPaintEvent *)
{
    const QPalette page = surroundings();
    QColor fill = page.color(QPalette::WindowText);
    // Disabled wins over pressed; a factor below 100 darkens.
    if (!isEnabled())
        fill.setAlphaF(0.38);
    else if (isDown())
        fill = fill.lighter(fill.lightness() < 128 ? 160 : 85);
    QPainter painter(this);
    painter.fillRect(rect(), fill);
    if (hasFocus()) {
        painter.setPen(QPen(page.color(QPalette::Highlight), 2));
        // Inset by half the pen's width, so the mark isn't clipped at the edges.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    painter.setPen(page.color(QPalette::Window));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

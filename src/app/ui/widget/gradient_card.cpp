/*
 * Paints rounded gradient backgrounds, for GradientCard and for other widgets through the
 * gradient_paint functions. The colours are looked up at every paint instead of being stored, so
 * followTheme() only has to request a repaint when the theme changes.
 */
#include "app/ui/widget/gradient_card.h"

#include "app/core/registry.h"
#include "app/ui/theme/my_theme.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace gradient_paint {

QList<QColor> themeGradient(bool cardGradient)
{
    if (core::Locator::isRegistered<MyTheme>()) {
        const MyTheme &theme = core::Locator::get<MyTheme>();
        if (theme.isDark())
            return cardGradient ? theme.cardGradient() : theme.bottomGradient();
    }
    // Reached in light mode and also when no theme is registered, so a card can be painted without
    // one.
    return {QColor(Qt::white), QApplication::palette().color(QPalette::Window)};
}

void fillRounded(QWidget *widget, const QRectF &rect, int radius, const QList<QColor> &colors)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    const qsizetype count = colors.size();
    // The stops are spread evenly: three colours fall at 0, 0.5 and 1. A single colour is put at
    // 0, which avoids dividing zero by zero.
    for (qsizetype i = 0; i < count; ++i)
        gradient.setColorAt(count == 1 ? 0.0 : qreal(i) / qreal(count - 1), colors.at(i));
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, gradient);
}

void followTheme(QWidget *widget)
{
    // The widget is the connection's context object, so the connection ends with it and the lambda
    // never runs on a deleted widget. A theme registered after this call is not followed.
    if (core::Locator::isRegistered<MyTheme>())
        QObject::connect(&core::Locator::get<MyTheme>(), &MyTheme::changed, widget,
                         [widget] { widget->update(); });
}

} // namespace gradient_paint

GradientCard::GradientCard(QWidget *child, QWidget *parent) : QWidget(parent), _child(child)
{
    setObjectName(QStringLiteral("gradientCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 90));
    // The widget takes ownership of the effect, which casts its shadow from what the card paints,
    // rounded corners included.
    setGraphicsEffect(shadow);
    gradient_paint::followTheme(this);
}

QList<QColor> GradientCard::gradientColors() const
{
    return gradient_paint::themeGradient(true);
}

void GradientCard::paintEvent(QPaintEvent *)
{
    gradient_paint::fillRounded(this, QRectF(rect()), kRadius, gradientColors());
}

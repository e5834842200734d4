/*
 * Wraps a list in a rounded gradient panel that is painted inside the widget's outer margins.
 */
#include "app/ui/widget/bottom_gradient_container.h"

#include "app/ui/widget/gradient_card.h"

#include <QVBoxLayout>

namespace {
const QMargins kOuter(25, 0, 25, 25);
const QMargins kInner(10, 15, 10, 15);
} // namespace

BottomGradientContainer::BottomGradientContainer(QWidget *listView, int cornerRadius, QWidget *parent)
    : QWidget(parent), _listView(listView), _radius(cornerRadius)
{
    setObjectName(QStringLiteral("bottomGradientContainer"));
    auto *layout = new QVBoxLayout(this);
    // The sums are 35 left and right, 15 above and 40 below, so the list stays inside the panel.
    layout->setContentsMargins(kOuter + kInner);
    if (listView)
        layout->addWidget(listView);
    gradient_paint::followTheme(this);
}

QList<QColor> BottomGradientContainer::gradientColors() const
{
    return gradient_paint::themeGradient(false);
}

QRect BottomGradientContainer::panelRect() const
{
    // A widget of 400 by 300 gives a panel of 350 by 275 at (25, 0).
    return rect().marginsRemoved(kOuter);
}

void BottomGradientContainer::paintEvent(QPaintEvent *)
{
    gradient_paint::fillRounded(this, QRectF(panelRect()), _radius, gradientColors());
}

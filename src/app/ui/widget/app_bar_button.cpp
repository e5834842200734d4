#include "app/ui/widget/app_bar_button.h"

#include "app/ui/widget/material_icon.h"

#include <QToolButton>

QToolButton *appBarButton(const QString &objectName, char16_t glyph, const QString &toolTip,
                          const QColor &colour)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(materialIcon(glyph, colour));
    button->setToolTip(toolTip);
    return button;
}

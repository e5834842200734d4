#include "app/ui/widget/material_icon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QPixmap materialPixmap(char16_t glyph, const QColor &colour, int size, qreal pixelRatio)
{
    QPixmap pixmap(QSize(size, size) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(size);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QChar(glyph)));
    return pixmap;
}

QIcon materialIcon(char16_t glyph, const QColor &colour, int size)
{
    return QIcon(materialPixmap(glyph, colour, size, 3.0));
}

#include "app/ui/widget/material_icon.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <map>
#include <tuple>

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
    // One drawing per glyph, colour and size, shared by every button that
    // shows it: a list of thousands of cards would otherwise hold a pixmap
    // of its own for each link of each card.
    using Key = std::tuple<char16_t, QRgb, int>;
    static std::map<Key, QIcon> drawn;
    const Key key{glyph, colour.rgba(), size};
    const auto found = drawn.find(key);
    if (found != drawn.end())
        return found->second;
    if (drawn.empty()) // pixmaps go with the application, not after it
        qAddPostRoutine([] { drawn.clear(); });
    return drawn.emplace(key, QIcon(materialPixmap(glyph, colour, size, 3.0))).first->second;
}

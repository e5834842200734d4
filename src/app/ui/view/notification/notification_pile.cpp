#include "app/ui/view/notification/notification_pile.h"

#include "app/ui/widget/count_badge.h"

#include <algorithm>

NotificationPile::NotificationPile(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notificationPile"));
}

void NotificationPile::add(QWidget *tile, int inset)
{
    tile->setParent(this);
    _tiles.push_back({tile, inset});
    tile->raise();
}

void NotificationPile::setBadge(CountBadge *badge)
{
    _badge = badge;
    badge->setParent(this);
    badge->raise();
}

QSize NotificationPile::sizeHint() const
{
    int height = 0;
    for (const auto &[tile, inset] : _tiles)
        height = std::max(height, inset + tile->sizeHint().height());
    return {200, height};
}

int NotificationPile::heightForWidth(int width) const
{
    int height = 0;
    for (const auto &[tile, inset] : _tiles)
        height = std::max(height, inset + tile->heightForWidth(width - inset));
    return std::max(height, sizeHint().height());
}

void NotificationPile::resizeEvent(QResizeEvent *)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (const auto &[tile, inset] : _tiles) {
        const int w = width() - inset;
        const int h = std::max(tile->heightForWidth(w), tile->sizeHint().height());
        tile->setGeometry(rtl ? 0 : inset, inset, w, h);
    }
    if (_badge) {
        _badge->adjustSize();
        _badge->move(rtl ? 0 : width() - _badge->width(), 0);
        _badge->raise();
    }
}

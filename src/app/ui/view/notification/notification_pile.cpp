/*
 * Stacks tiles in the order `add` receives them, so the last pair in `_tiles` is both the top tile
 * and the one that sets the height of all. The size queries and `resizeEvent` work from the same
 * insets and top tile, so the height reported for a width fits the geometry then laid out.
 */
#include "app/ui/view/notification/notification_pile.h"

#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/widget/count_badge.h"

#include <algorithm>

NotificationPile::NotificationPile(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notificationPile"));
}

NotificationTile *NotificationPile::topTile() const
{
    if (_tiles.empty())
        return nullptr;
    QWidget *top = _tiles.back().first;
    auto *tile = qobject_cast<NotificationTile *>(top);
    return tile ? tile : top->findChild<NotificationTile *>(); // wrapped in its swipe
}

void NotificationPile::add(QWidget *tile, int inset)
{
    // The tile that was on top is now under this one.
    if (NotificationTile *covered = topTile())
        covered->setCovered(true);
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

int NotificationPile::deepestInset() const
{
    int deepest = 0;
    for (const auto &[tile, inset] : _tiles)
        deepest = std::max(deepest, inset);
    return deepest;
}

int NotificationPile::tileHeight(int width) const
{
    if (_tiles.empty())
        return 0;
    const auto &[top, inset] = _tiles.back();
    // The top tile is measured at its inset width, as narrower text may wrap onto more lines. A
    // widget without height-for-width answers -1, and its size hint then wins.
    return std::max(top->heightForWidth(width - inset), top->sizeHint().height());
}

QSize NotificationPile::sizeHint() const
{
    if (_tiles.empty())
        return {200, 0};
    return {200, deepestInset() + _tiles.back().first->sizeHint().height()};
}

int NotificationPile::heightForWidth(int width) const
{
    if (_tiles.empty())
        return 0;
    // With insets 0, 8 and 16 and a top tile 60 high, the pile needs 76.
    return deepestInset() + tileHeight(width);
}

void NotificationPile::resizeEvent(QResizeEvent *)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int h = tileHeight(width());
    for (const auto &[tile, inset] : _tiles)
        tile->setGeometry(rtl ? 0 : inset, inset, width() - inset, h);
    if (_badge) {
        _badge->adjustSize();
        _badge->move(rtl ? 0 : width() - _badge->width(), 0);
        // A tile added after the badge was raised above it; this brings the badge back on top.
        _badge->raise();
    }
}

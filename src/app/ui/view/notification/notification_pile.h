#pragma once

// The tiles of a collapsed section laid over one another, each inset from the
// one before, the later ones on top, with the section's count over the pile.
// Every tile is as tall as the top one: a taller tile under it would show its
// last lines below the pile.

#include <QWidget>

#include <utility>
#include <vector>

class CountBadge;
class NotificationTile;

class NotificationPile : public QWidget {
public:
    explicit NotificationPile(QWidget *parent = nullptr);

    void add(QWidget *tile, int inset);
    // The tile on top, or null while the pile is empty.
    NotificationTile *topTile() const;
    void setBadge(CountBadge *badge);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    // The height of every tile: the top one's at the width it is given.
    int tileHeight(int width) const;
    int deepestInset() const;

    std::vector<std::pair<QWidget *, int>> _tiles;
    CountBadge *_badge = nullptr;
};

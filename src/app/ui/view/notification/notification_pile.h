#pragma once

// The tiles of a collapsed section laid over one another, each inset from the
// one before, the later ones on top, with the section's count over the pile.

#include <QWidget>

#include <utility>
#include <vector>

class CountBadge;

class NotificationPile : public QWidget {
public:
    explicit NotificationPile(QWidget *parent = nullptr);

    void add(QWidget *tile, int inset);
    void setBadge(CountBadge *badge);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    std::vector<std::pair<QWidget *, int>> _tiles;
    CountBadge *_badge = nullptr;
};

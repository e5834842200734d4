#pragma once

// Where a card grid with a source stands, as a person sees it: the card at
// the top of its view and how far that card's top lies from the view's top.
// A test records it before an action and looks for the same card after.
//
//   const testsupport::TopCard before = testsupport::topCard(grid);
//   const QString id = idOf(before.card);
//   ... delete a card, resize the window, switch the theme ...
//   const QString moved = testsupport::standsWhere(grid, id, before, idOf);
//   QVERIFY2(moved.isEmpty(), qPrintable(moved));

#include "app/ui/widget/card_grid.h"

#include <QPointer>
#include <QScrollArea>
#include <QString>

#include <algorithm>
#include <functional>

namespace testsupport {

struct TopCard {
    QPointer<QWidget> card; // null while the view shows no card
    int y = 0;              // its top, from the view's top
    int height = 0;
};

// Of the cards in view, the first in list order: the first of the row at the top.
inline TopCard topCard(const CardGrid *grid)
{
    TopCard top;
    QWidget *viewport = grid->scrollArea()->viewport();
    int first = -1;
    for (QWidget *card : grid->cards()) {
        const int y = card->mapTo(viewport, QPoint(0, 0)).y();
        if (card->isHidden() || y + card->height() <= 0 || y >= viewport->height())
            continue;
        const int index = grid->sourceIndexOf(card);
        if (first < 0 || index < first) {
            first = index;
            top = TopCard{card, y, card->height()};
        }
    }
    return top;
}

// The card built last in list order, and how far its foot lies above the
// view's foot (below it: negative); a null card while none is built. A list
// at its end keeps both when it is given again, resized or built anew.
struct LastCard {
    QPointer<QWidget> card;
    int gap = 0;
};

inline LastCard lastCard(const CardGrid *grid)
{
    LastCard last;
    QWidget *viewport = grid->scrollArea()->viewport();
    for (QWidget *card : grid->cards())
        if (!last.card || grid->sourceIndexOf(card) > grid->sourceIndexOf(last.card))
            last = LastCard{card, viewport->height() - card->mapTo(viewport, QPoint(0, card->height())).y()};
    return last;
}

// How far the lowest foot of the cards built lies above the view's foot
// (below it: negative); the view's height while none is built. A card is
// aligned to the top of its row, so where the cards of the last row differ
// in height it is this, not the last card's foot, that a list at its end keeps.
inline int footGap(const CardGrid *grid)
{
    QWidget *viewport = grid->scrollArea()->viewport();
    int lowest = 0;
    for (QWidget *card : grid->cards())
        lowest = std::max(lowest, card->mapTo(viewport, QPoint(0, card->height())).y());
    return viewport->height() - lowest;
}

// The built card that idOf names id, or null.
inline QWidget *cardNamed(const CardGrid *grid, const QString &id,
                          const std::function<QString(QWidget *)> &idOf)
{
    for (QWidget *card : grid->cards())
        if (idOf(card) == id)
            return card;
    return nullptr;
}

// Empty when the card named id stands in view within one row of where the
// card at the top stood before; else what is wrong, for the failure message.
inline QString standsWhere(const CardGrid *grid, const QString &id, const TopCard &before,
                           const std::function<QString(QWidget *)> &idOf)
{
    const auto topName = [&] {
        const TopCard top = topCard(grid);
        return top.card ? QStringLiteral("%1 at %2").arg(idOf(top.card)).arg(top.y)
                        : QStringLiteral("nothing");
    };
    QWidget *card = cardNamed(grid, id, idOf);
    if (!card)
        return QStringLiteral("%1 is not built; the top is %2").arg(id, topName());
    const int y = card->mapTo(grid->scrollArea()->viewport(), QPoint(0, 0)).y();
    if (qAbs(y - before.y) >= std::max(before.height, 1))
        return QStringLiteral("%1 stands at %2, it stood at %3 (%4 high); the top is %5")
            .arg(id)
            .arg(y)
            .arg(before.y)
            .arg(before.height)
            .arg(topName());
    return QString();
}

} // namespace testsupport

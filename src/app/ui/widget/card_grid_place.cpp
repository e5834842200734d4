// Where a grid with a source stands, kept by card: the card at the top of
// the view and the heights measured, by the rows' keys, so that a list given
// again, resized or built anew opens where it stood.

#include "app/ui/widget/card_grid.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// The keys of the cards before the one at the top that a place keeps.
constexpr int kKeysBefore = 8;

} // namespace

CardGrid::Place CardGrid::place() const
{
    if (!_source)
        return _pendingPlace.value_or(Place{});
    Place place = placeAt(_anchor);
    place.offset = _anchorOffset;
    place.atStart = _atStart;
    place.atEnd = _atEnd;
    place.heights = _heights;
    // The window's focus, not the application's: a dialog over the list (a
    // deletion's question) may hold that meanwhile, and the window gives its
    // own back when the dialog closes.
    QWidget *focus = window()->focusWidget();
    if (const int at = builtPosition(focus); at >= 0) {
        const Place focused = placeAt(at);
        place.focusKey = focused.key;
        place.focusBefore = focused.before;
        place.focusPosition = at;
        place.focusStop = int(tabStops(_built.at(at)).indexOf(focus));
    } else if (_pendingFocus) {
        place.focusKey = _pendingFocus->focusKey;
        place.focusBefore = _pendingFocus->focusBefore;
        place.focusPosition = _pendingFocus->focusPosition;
        place.focusStop = _pendingFocus->focusStop;
    }
    return place;
}

CardGrid::Place CardGrid::placeAt(int position) const
{
    Place place;
    place.position = position;
    if (position < int(_shown.size())) {
        place.key = keyAt(position);
        for (int before = position - 1; before >= 0 && before >= position - kKeysBefore; --before)
            place.before << keyAt(before);
    }
    return place;
}

void CardGrid::setPlace(const Place &place)
{
    if (!_source) {
        _pendingPlace = place;
        return;
    }
    for (auto it = place.heights.constBegin(); it != place.heights.constEnd(); ++it)
        _heights.insert(it.key(), it.value());
    _rowHeights.clear(); // counted again from the heights
    restorePlace(place);
    placeCards();
}

QString CardGrid::keyAt(int position) const
{
    return _keys[size_t(_shown[size_t(position)])];
}

int CardGrid::positionOf(const Place &place) const
{
    const int count = int(_shown.size());
    // Where a key stands now, nearest to where it stood.
    const auto find = [&](const QString &key, int near) {
        int found = -1;
        for (int position = 0; position < count; ++position)
            if (keyAt(position) == key && (found < 0 || qAbs(position - near) < qAbs(found - near)))
                found = position;
        return found;
    };
    int at = place.key.isEmpty() ? -1 : find(place.key, place.position);
    // Gone: the card after the nearest one still there takes its place.
    for (int i = 0; at < 0 && i < place.before.size(); ++i)
        if (const int before = find(place.before.at(i), place.position - i - 1); before >= 0)
            at = before + i + 1;
    return std::clamp(at < 0 ? place.position : at, 0, std::max(0, count - 1));
}

void CardGrid::restorePlace(const Place &place)
{
    _atStart = place.atStart;
    _atEnd = place.atEnd;
    _anchorOffset = place.offset;
    _anchor = positionOf(place);
}

void CardGrid::takePlaceFromScrollBar(int value)
{
    if (_tops.size() < 2)
        return;
    const int rows = int(_tops.size()) - 1;
    const int row = std::clamp(
        int(std::upper_bound(_tops.begin(), _tops.end() - 1, value) - _tops.begin()) - 1, 0, rows - 1);
    _anchor = std::min(row * _columns, std::max(0, int(_shown.size()) - 1));
    _anchorOffset = value - _tops[size_t(row)];
    _atStart = value <= 0;
    _atEnd = value > 0 && value >= _scroll->verticalScrollBar()->maximum();
}

void CardGrid::countRowHeights()
{
    const int count = int(_shown.size());
    const int rows = (count + _columns - 1) / _columns;
    _rowHeights.assign(size_t(rows), -1);
    _rowGuesses.assign(size_t(rows), -1);
    for (int row = 0; row < rows; ++row) {
        int exact = 0, guess = 0;
        bool allExact = true, allGuessed = true;
        for (int column = 0; column < _columns && row * _columns + column < count; ++column) {
            const auto found = _heights.constFind(keyAt(row * _columns + column));
            if (found == _heights.constEnd()) {
                allExact = allGuessed = false;
                break;
            }
            guess = std::max(guess, found->height);
            if (found->width == _measuredWidth)
                exact = std::max(exact, found->height);
            else
                allExact = false;
        }
        _rowHeights[size_t(row)] = allExact ? exact : -1;
        _rowGuesses[size_t(row)] = allGuessed ? guess : -1;
    }
}

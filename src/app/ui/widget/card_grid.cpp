#include "app/ui/widget/card_grid.h"

#include "app/ui/widget/focus_ring.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "app/ui/widget/search_field.h"
#include "platform/accessible_role.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetItem>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace {

bool matches(const QStringList &values, const QString &needle)
{
    if (needle.isEmpty())
        return true;
    for (const QString &value : values)
        if (value.toLower().contains(needle))
            return true;
    return false;
}

// The height a grid cell aligned to the top gives a card of this width.
int cardHeight(QWidget *card, int width)
{
    const QWidgetItem item(card);
    return item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
}

// Rows are reckoned at this height until one is measured.
constexpr int kUnmeasuredRowHeight = 120;

// Cards built around the view, and cards deleted, per later turn: a chart's
// card takes a millisecond or more.
constexpr int kCardsAroundPerTurn = 1;
constexpr int kCardsDeletedPerTurn = 2;

// Without a widget of its own (a grid with a source places its cards
// itself), the grid moves the focus among its cards and pages through them.
class CardScrollArea : public QScrollArea {
public:
    std::function<bool(bool next)> moveFocus;
    std::function<bool(int key)> pageKey;

protected:
    bool focusNextPrevChild(bool next) override
    {
        if (widget())
            return QScrollArea::focusNextPrevChild(next);
        if (moveFocus && moveFocus(next))
            return true;
        return QWidget::focusNextPrevChild(next);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const auto others = Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
        if (!widget() && !(event->modifiers() & others) && pageKey && pageKey(event->key())) {
            event->accept();
            return;
        }
        QScrollArea::keyPressEvent(event);
    }
};

} // namespace

int reportCardColumns(int windowWidth)
{
    if (windowWidth >= 1920)
        return 4;
    if (windowWidth >= 1366)
        return 3;
    if (windowWidth >= 1024)
        return 2;
    return 1;
}

int wideCardColumns(int windowWidth)
{
    if (windowWidth > 2000)
        return 5;
    if (windowWidth > 1600)
        return 4;
    if (windowWidth > 1200)
        return 3;
    if (windowWidth > 800)
        return 2;
    return 1;
}

qreal sharpestScreenRatio()
{
    qreal ratio = 1;
    for (const QScreen *screen : QGuiApplication::screens())
        ratio = std::max(ratio, screen->devicePixelRatio());
    return ratio;
}

int widestCard(const std::function<int(int windowWidth)> &columns)
{
    int widest = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        // A card is never wider than its window: narrower windows than the widest found need no look.
        for (int window = screen->availableSize().width(); window > widest; --window)
            widest = std::max(widest, window / std::max(1, columns(window)));
    }
    return qCeil(widest * sharpestScreenRatio());
}

int galleryColumns(int windowWidth)
{
    if (windowWidth > 2000)
        return 10;
    if (windowWidth > 1600)
        return 8;
    if (windowWidth > 1200)
        return 6;
    if (windowWidth > 800)
        return 4;
    return 3;
}

CardGrid::CardGrid(ColumnRule columns, QWidget *parent)
    : QWidget(parent), _rule(std::move(columns)), _scroll(new CardScrollArea), _body(new QWidget),
      _grid(new QGridLayout(_body)), _around(new QTimer(this)), _dropping(new QTimer(this))
{
    setObjectName(QStringLiteral("cardGrid"));
    // A child: it stops with the grid, nothing runs on a grid that is gone.
    _around->setSingleShot(true);
    _around->setInterval(0);
    connect(_around, &QTimer::timeout, this, &CardGrid::buildAround);
    _dropping->setSingleShot(true);
    _dropping->setInterval(0);
    connect(_dropping, &QTimer::timeout, this, &CardGrid::deleteDropped);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(_spacing);
    _grid->setAlignment(Qt::AlignTop);
    _scroll->setWidget(_body);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab comes to the list only to be handed on to its cards (it shows no
    // mark of its own, see redirectFocusIn), also where none of the cards
    // built has a stop. It takes no click: a click between cards or on the
    // scroll bar leaves the focus where it was. The keys that scroll come
    // to it from the card that has the focus.
    _scroll->setFocusPolicy(Qt::TabFocus);
    // Read as the list it is (named after its page, nameList), not as a pane.
    accessible_role::set(_scroll, QAccessible::List);
    _scroll->viewport()->installEventFilter(this);
    _scroll->installEventFilter(this); // the focus that comes to the list goes on to its cards
    _body->installEventFilter(this);
    auto *scroll = static_cast<CardScrollArea *>(_scroll);
    scroll->moveFocus = [this](bool next) { return moveFocus(next); };
    scroll->pageKey = [this](int key) { return pageKey(key); };
    // The scroll bar's own moves; those placeCards makes are its own doing.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (_placing || !_source)
            return;
        takePlaceFromScrollBar(value);
        placeCards();
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(_scroll, 1);
}

CardGrid::~CardGrid()
{
    // Later, as they would have been.
    for (const QPointer<QWidget> &card : _dropped)
        if (card)
            card->deleteLater();
}

void CardGrid::addCard(QWidget *card, const QStringList &searchValues)
{
    addEntries({Entry{card, searchValues}});
}

void CardGrid::addCard(QWidget *card, const ReportRow &row)
{
    QStringList values;
    for (const RowCell &cell : row)
        values << cell.text;
    addCard(card, values);
}

void CardGrid::addCards(const QList<QWidget *> &cards)
{
    QList<Entry> entries;
    for (QWidget *card : cards)
        entries.append(Entry{card, QStringList()});
    addEntries(entries);
}

void CardGrid::addEntries(const QList<Entry> &entries)
{
    if (_source) {
        dropSource();
        relayout();
    }
    followWindow();
    // After the cards laid out already, when the columns stay: laying out
    // every earlier card again at each add grows with the square of the list.
    const bool append = columnsFor() == _columns;
    const QString needle = _searchText.toLower();
    int position = _grid->count();
    for (const Entry &entry : entries) {
        entry.card->setParent(_body);
        _entries.append(entry);
        if (!append)
            continue;
        const bool match = matches(entry.values, needle);
        entry.card->setVisible(match);
        if (!match)
            continue;
        _grid->addWidget(entry.card, position / _columns, position % _columns, Qt::AlignTop);
        ++position;
    }
    if (!append)
        relayout();
}

bool CardGrid::replaceCard(int index, QWidget *card)
{
    int position = 0;
    for (Entry &entry : _entries) {
        if (!entry.card)
            continue;
        if (position++ != index)
            continue;
        QWidget *old = entry.card.data();
        card->setParent(_body);
        // Same cell, same visibility: no layout of the whole grid for one card.
        card->setVisible(!old->isHidden());
        if (!old->isHidden()) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            const int at = _grid->indexOf(old);
            _grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
            delete _grid->takeAt(at);
            _grid->addWidget(card, row, column, Qt::AlignTop);
        }
        entry.card = card;
        delete old;
        return true;
    }
    delete card;
    return false;
}

void CardGrid::clear()
{
    dropEntries();
    dropSource();
    relayout();
}

void CardGrid::dropEntries()
{
    for (const Entry &entry : std::as_const(_entries))
        delete entry.card.data();
    _entries.clear();
}

void CardGrid::dropSource()
{
    _pendingPlace.reset();
    _around->stop();
    _aroundLater = _aroundLeft = false;
    if (!_source)
        return;
    for (const auto &[position, card] : _built)
        dropCard(card);
    _built.clear();
    _shown.clear();
    _keys.clear();
    _rowHeights.clear();
    _rowGuesses.clear();
    _tops.clear();
    _heights.clear();
    _anchor = _anchorOffset = 0;
    _atStart = true;
    _atEnd = false;
    _source.reset();
    focus_ring::keepsItsTabInView(_scroll, false);
    // The cards back in the scroll area's widget, laid out by the grid layout.
    QScrollBar *bar = _scroll->verticalScrollBar();
    bar->setRange(0, 0);
    _scroll->setWidget(_body);
}

void CardGrid::setSource(Source source)
{
    dropEntries();
    // With the card holding the focus, to give it back to the same card built anew.
    const Place kept = place();
    if (!_source) {
        relayout(); // the grid layout lets go of the cards it held
        // The cards are placed in a widget one view tall, the scroll bar
        // set by the grid: the scroll area has no widget of its own.
        _scroll->takeWidget();
        _body->removeEventFilter(_scroll);
        _body->setParent(_scroll->viewport());
        _body->setGeometry(_scroll->viewport()->rect());
        _body->show();
    }
    _source = std::move(source);
    // Tab into the list and through it brings its focus into view here
    // (redirectFocusIn, moveFocus), from the view as it stands.
    focus_ring::keepsItsTabInView(_scroll);
    _pendingPlace.reset();
    // The cards in view now, those around them in later turns: a list set
    // in the turn that stored it held the window for both.
    _aroundLater = true;
    _around->start();
    _keys.resize(size_t(std::max(0, _source->count)));
    for (int index = 0; index < _source->count; ++index)
        _keys[size_t(index)] = _source->key ? _source->key(index) : QString::number(index);
    // Heights of the rows still in the list stay; the others go.
    QHash<QString, Measured> heights;
    heights.reserve(qsizetype(_keys.size()));
    for (const QString &key : _keys)
        if (const auto found = kept.heights.constFind(key); found != kept.heights.constEnd())
            heights.insert(key, *found);
    _heights = std::move(heights);
    filterSource();
    restorePlace(kept);
    _pendingFocus.reset();
    if (kept.focusStop < 0) {
        placeCards();
        return;
    }
    if (_scroll->isVisible() && giveFocus(kept))
        return;
    // A grid built anew gives the focus once its card shows.
    _pendingFocus = kept;
    placeCards();
}

void CardGrid::growSource(Source source)
{
    const size_t before = _keys.size();
    std::vector<QString> keys(size_t(std::max(0, source.count)));
    for (int index = 0; index < source.count; ++index)
        keys[size_t(index)] = source.key ? source.key(index) : QString::number(index);
    if (!_source || keys.size() < before || !std::equal(_keys.begin(), _keys.end(), keys.begin())) {
        setSource(std::move(source));
        return;
    }
    _source = std::move(source);
    _keys = std::move(keys);
    const QString needle = _searchText.toLower();
    for (int index = int(before); index < _source->count; ++index)
        if (needle.isEmpty() || (_source->values && matches(_source->values(index), needle)))
            _shown.push_back(index);
    // The last row may take more cards now: every row is counted again from
    // the heights kept. A list at its end stays with the cards in view.
    _rowHeights.clear();
    _atEnd = false;
    // The cards around the view that the new rows bring, a few per later turn.
    _aroundLater = true;
    _around->start();
    placeCards();
}

bool CardGrid::giveFocus(const Place &place)
{
    Place focused;
    focused.key = place.focusKey;
    focused.before = place.focusBefore;
    focused.position = place.focusPosition;
    // The card that had the focus is built now wherever it stands.
    const int at = _shown.empty() ? -1 : positionOf(focused);
    {
        const QScopedValueRollback<int> buildNow(_buildNow, at);
        placeCards();
    }
    if (at < 0)
        return false;
    const auto built = _built.find(at);
    if (built == _built.end() || !built->second)
        return false;
    if (const QList<QWidget *> stops = tabStops(built->second); !stops.isEmpty()) {
        // The focus comes back where it was: the list stays where it stands,
        // which the page's keys would move to bring a card out of view into it.
        QScrollBar *bar = _scroll->verticalScrollBar();
        const int stood = bar->value();
        focusOn(stops.at(std::min(place.focusStop, int(stops.size()) - 1)), Qt::OtherFocusReason);
        bar->setValue(stood);
    }
    return true;
}

bool CardGrid::focusKey(const QString &key)
{
    if (!_source || !_scroll->isVisible())
        return false;
    for (int position = 0; position < int(_shown.size()); ++position) {
        if (keyAt(position) != key)
            continue;
        Place place;
        place.focusKey = key;
        place.focusPosition = position;
        place.focusStop = 0;
        if (!giveFocus(place))
            return false;
        revealPosition(position);
        revealFocus();
        const auto built = _built.find(position);
        return built != _built.end() && !tabStops(built->second).isEmpty();
    }
    return false;
}

void CardGrid::giveFocusBack(const Place &place)
{
    if (!_source || place.focusStop < 0)
        return;
    _pendingFocus = place;
    givePendingFocus();
}

void CardGrid::givePendingFocus()
{
    if (!_pendingFocus || !_scroll->isVisible() || _placing)
        return;
    const Place place = *std::exchange(_pendingFocus, std::nullopt);
    // Only where nothing else has taken the focus since: it is nowhere, on
    // the list, or on a widget round the grid that holds it meanwhile.
    if (const QWidget *focus = QApplication::focusWidget();
        focus && focus != _scroll && !focus->isAncestorOf(this))
        return;
    giveFocus(place);
}

void CardGrid::rebuildCard(int index)
{
    if (!_source)
        return;
    const auto at = std::lower_bound(_shown.begin(), _shown.end(), index);
    if (at == _shown.end() || *at != index)
        return;
    const int position = int(at - _shown.begin());
    const auto built = _built.find(position);
    if (built == _built.end())
        return;
    dropCard(built->second);
    _built.erase(built);
    placeCards(); // builds it again, measured afresh
}

int CardGrid::sourceIndexOf(const QWidget *card) const
{
    for (const auto &[position, built] : _built)
        if (built == card)
            return _shown[size_t(position)];
    return -1;
}

int CardGrid::builtPosition(const QWidget *widget) const
{
    if (!_source || !widget || !_body->isAncestorOf(widget))
        return -1;
    for (const auto &[position, card] : _built)
        if (card && (card == widget || card->isAncestorOf(widget)))
            return position;
    return -1;
}

void CardGrid::setSpacing(int pixels)
{
    _spacing = pixels;
    _grid->setSpacing(pixels);
    placeCards();
}

void CardGrid::setCardMargins(const QMargins &margins)
{
    _grid->setContentsMargins(margins);
    placeCards();
}

void CardGrid::setScrollable(bool scrollable)
{
    _scroll->setVerticalScrollBarPolicy(scrollable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    _scroll->setSizeAdjustPolicy(scrollable ? QAbstractScrollArea::AdjustIgnored
                                            : QAbstractScrollArea::AdjustToContents);
}

void CardGrid::showSearch(const QString &label)
{
    if (!_search) {
        _search = new SearchField(label, this);
        static_cast<QVBoxLayout *>(layout())->insertWidget(0, _search);
        connect(_search, &QLineEdit::textChanged, this, [this](const QString &text) {
            setSearchText(text);
            emit searchTextChanged(text);
        });
    }
    _search->setPlaceholderText(label);
}

void CardGrid::setSearchText(const QString &text)
{
    if (text == _searchText)
        return;
    _searchText = text;
    if (_search && _search->text() != text)
        _search->setText(text);
    if (_source) {
        // Other cards: the list found starts at its start.
        filterSource();
        restorePlace(Place{});
        placeCards();
    } else {
        relayout();
    }
}

QList<QWidget *> CardGrid::cards() const
{
    QList<QWidget *> result;
    for (const auto &[position, card] : _built)
        if (card)
            result << card;
    for (const Entry &entry : _entries)
        if (entry.card)
            result << entry.card;
    return result;
}

QList<QWidget *> CardGrid::shownCards() const
{
    QList<QWidget *> result;
    for (const auto &[position, card] : _built)
        if (card && !card->isHidden())
            result << card;
    for (const Entry &entry : _entries)
        if (entry.card && !entry.card->isHidden())
            result << entry.card;
    return result;
}

int CardGrid::columnsFor() const
{
    const int width = _window ? _window->width() : this->width();
    return std::max(1, _rule ? _rule(width) : 1);
}

void CardGrid::relayout()
{
    followWindow();
    if (_source) {
        placeCards();
        return;
    }
    _columns = columnsFor();
    while (_grid->count() > 0)
        delete _grid->takeAt(0);
    const QString needle = _searchText.toLower();
    int position = 0;
    for (const Entry &entry : std::as_const(_entries)) {
        if (!entry.card)
            continue;
        const bool match = matches(entry.values, needle);
        entry.card->setVisible(match);
        if (!match)
            continue;
        _grid->addWidget(entry.card, position / _columns, position % _columns, Qt::AlignTop);
        ++position;
    }
    // Every column keeps its share, also those a short list leaves empty.
    for (int c = 0; c < std::max(_grid->columnCount(), _columns); ++c)
        _grid->setColumnStretch(c, c < _columns ? 1 : 0);
}

void CardGrid::filterSource()
{
    for (const auto &[position, card] : _built)
        dropCard(card);
    _built.clear();
    _shown.clear();
    const QString needle = _searchText.toLower();
    for (int index = 0; index < _source->count; ++index)
        if (needle.isEmpty() || (_source->values && matches(_source->values(index), needle)))
            _shown.push_back(index);
    _rowHeights.clear(); // counted again from the heights
}

void CardGrid::dropCard(QWidget *card)
{
    // Later: the card may be the one whose click led here.
    if (!card)
        return;
    // The focus stays with the list, not with a card that goes (the window's
    // focus, while a dialog over the list holds the application's).
    if (QWidget *focus = window()->focusWidget(); focus && (focus == card || card->isAncestorOf(focus)))
        _scroll->setFocus(Qt::OtherFocusReason);
    card->hide();
    card->setParent(nullptr);
    _dropped.emplace_back(card);
    _dropping->start();
}

void CardGrid::deleteDropped()
{
    for (int deleted = 0; deleted < kCardsDeletedPerTurn && !_dropped.empty();) {
        const QPointer<QWidget> card = _dropped.back();
        _dropped.pop_back();
        if (!card)
            continue;
        // Not here: the card may be the one whose click led here, in a
        // dialog's event loop.
        card->deleteLater();
        ++deleted;
    }
    if (!_dropped.empty())
        _dropping->start();
}

void CardGrid::schedulePlacing()
{
    if (_placeScheduled || !_source)
        return;
    _placeScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _placeScheduled = false;
            placeCards();
        },
        Qt::QueuedConnection);
}

void CardGrid::placeCards()
{
    if (!_source)
        return;
    if (_placing) {
        schedulePlacing();
        return;
    }
    const QScopedValueRollback<bool> placing(_placing, true);
    followWindow();
    // Before the grid is first shown its viewport has no size of its own
    // yet: the window's stands in for it, and what is measured at that size
    // is not kept. A grid hidden since (a page over it) keeps its size.
    const bool shown = _scroll->isVisible();
    QWidget *viewport = _scroll->viewport();
    const QWidget *frame = _window ? _window.data() : this;
    const bool provisional = !shown && !_shownView.isValid();
    if (shown)
        _shownView = viewport->size();
    const QSize view = shown || !provisional ? _shownView : frame->size();
    const int viewWidth = view.width();
    const int viewHeight = view.height();
    _body->setGeometry(viewport->rect());
    const QMargins margins = _grid->contentsMargins();
    const int columns = columnsFor();
    const int cellWidth =
        std::max(1, (viewWidth - margins.left() - margins.right() - (columns - 1) * _spacing) / columns);
    const int count = int(_shown.size());
    const int rows = (count + columns - 1) / columns;
    if (columns != _columns || cellWidth != _measuredWidth || int(_rowHeights.size()) != rows) {
        _columns = columns;
        _measuredWidth = cellWidth;
        countRowHeights();
    }

    // tops[row] is where a row starts in the whole list, tops[rows] the
    // list's height; rows not measured at this width are reckoned at their
    // cards' heights at another, else at the average.
    std::vector<int> tops(size_t(rows) + 1);
    bool guessed = false; // no row measured: all reckoned at the first guess
    const auto reckon = [&] {
        qint64 knownSum = 0;
        int known = 0;
        for (int row = 0; row < rows; ++row)
            if (const int height = std::max(_rowHeights[size_t(row)], _rowGuesses[size_t(row)]);
                height >= 0) {
                knownSum += height;
                ++known;
            }
        guessed = known == 0;
        const int estimate = known ? int(knownSum / known) : kUnmeasuredRowHeight;
        int y = margins.top();
        for (int row = 0; row < rows; ++row) {
            tops[size_t(row)] = y;
            int height = _rowHeights[size_t(row)];
            if (height < 0)
                height = _rowGuesses[size_t(row)] < 0 ? estimate : _rowGuesses[size_t(row)];
            y += height + (row + 1 < rows ? _spacing : 0);
        }
        tops[size_t(rows)] = y + margins.bottom();
    };
    reckon();

    // The row of the card at the top of the view keeps its place while the
    // rows around it are measured; a list at its start or end stays there.
    int top = 0;
    int maximum = 0;
    const auto settle = [&] {
        maximum = std::max(0, tops[size_t(rows)] - viewHeight);
        if (_atEnd)
            top = maximum;
        else if (_atStart || rows == 0)
            top = 0;
        else
            top = tops[size_t(std::min(_anchor / columns, rows - 1))] + _anchorOffset;
        top = std::clamp(top, 0, maximum);
    };
    settle();

    bool changed = false; // cards built or let go
    const auto build = [&](int position) -> QWidget * {
        QPointer<QWidget> &card = _built[position];
        if (!card) {
            card = _source->make(_shown[size_t(position)]);
            card->setParent(_body);
            card->show();
            watchFocus(card);
            changed = true;
        }
        return card;
    };
    // Rows around the view wait for later turns while a new source's cards
    // are being built: those built stay and are placed, the others are built
    // as far as this turn's budget goes.
    const auto around = [&](int row) {
        return _aroundLater && (tops[size_t(row)] >= top + viewHeight || tops[size_t(row) + 1] <= top);
    };
    int budget = _aroundBudget;
    bool left = false;
    const auto buildAroundOrLeave = [&](int position) -> QWidget * {
        if (const auto found = _built.find(position); found != _built.end() && found->second)
            return found->second;
        if (position != _buildNow && budget <= 0) {
            left = true;
            return nullptr;
        }
        --budget;
        return build(position);
    };
    std::vector<int> wanted; // rows in view and half a view around it
    // A row measured as it is built moves the rows after it: walk again
    // until the rows in view keep their place (twice at most in practice).
    for (int pass = 0; pass < 4; ++pass) {
        const int from = top - viewHeight / 2;
        const int to = top + viewHeight + viewHeight / 2;
        wanted.clear();
        for (int row = int(std::upper_bound(tops.begin(), tops.end() - 1, from) - tops.begin()) - 1;
             row < rows && tops[size_t(std::max(0, row))] <= to; ++row)
            if (row >= 0)
                wanted.push_back(row);
        bool moved = false;
        left = false;
        for (int row : wanted) {
            const bool later = around(row);
            int height = 0;
            bool whole = true; // a row is measured once all its cards are built
            for (int column = 0; column < columns && row * columns + column < count; ++column) {
                const int position = row * columns + column;
                QWidget *card = later ? buildAroundOrLeave(position) : build(position);
                if (!card) {
                    whole = false;
                    continue;
                }
                const int measured = cardHeight(card, cellWidth);
                if (!provisional)
                    _heights.insert(keyAt(position), Measured{measured, cellWidth});
                height = std::max(height, measured);
            }
            if (whole && height != _rowHeights[size_t(row)]) {
                _rowHeights[size_t(row)] = height;
                moved = true;
                // The rows after it reckoned again from this one first:
                // at the guess, a view of tall cards took twice the cards.
                if (guessed)
                    break;
            }
        }
        if (!moved)
            break;
        reckon();
        settle();
    }

    // The place names the card at the top of the view from now on (a place
    // given may name one above or below it), unless the list could not
    // scroll as far as the place asked; a list at its end names it too, for
    // a place that keeps the cards in view rather than the end.
    if (rows > 0 && !_atStart) {
        const int row = std::clamp(
            int(std::upper_bound(tops.begin(), tops.end() - 1, top) - tops.begin()) - 1, 0, rows - 1);
        if (_atEnd || top == tops[size_t(std::min(_anchor / columns, rows - 1))] + _anchorOffset) {
            _anchor = row * columns;
            _anchorOffset = top - tops[size_t(row)];
        }
    }

    std::vector<bool> keep(size_t(count), false);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int row : wanted)
        for (int column = 0; column < columns && row * columns + column < count; ++column) {
            const int position = row * columns + column;
            const auto found = _built.find(position);
            QWidget *card = found != _built.end() && found->second ? found->second.data() : nullptr;
            if (!card && around(row))
                continue; // left for a later turn
            if (!card)
                card = build(position);
            keep[size_t(position)] = true;
            const int x = margins.left() + column * (cellWidth + _spacing);
            card->setGeometry(rtl ? viewWidth - x - cellWidth : x, tops[size_t(row)] - top, cellWidth,
                              cardHeight(card, cellWidth));
        }
    // The card that holds the focus stays built when it leaves the view (a
    // scroll by the bar or the wheel moves no focus): it waits just outside
    // the view, where Tab and the paging keys go on from it. So does the
    // card the focus is given back to, built wherever it stands.
    if (_buildNow >= 0 && _buildNow < count && !keep[size_t(_buildNow)])
        build(_buildNow);
    QWidget *focus = window()->focusWidget();
    for (auto it = _built.begin(); it != _built.end();) {
        if (it->first < count && keep[size_t(it->first)] && it->second) {
            ++it;
            continue;
        }
        if (QWidget *card = it->second;
            card && it->first < count &&
            (it->first == _buildNow || (focus && (focus == card || card->isAncestorOf(focus))))) {
            const int row = it->first / columns;
            const int x = margins.left() + (it->first % columns) * (cellWidth + _spacing);
            const int height = cardHeight(card, cellWidth);
            card->setGeometry(rtl ? viewWidth - x - cellWidth : x,
                              tops[size_t(row)] < top ? -height : viewHeight, cellWidth, height);
            ++it;
            continue;
        }
        dropCard(it->second);
        it = _built.erase(it);
        changed = true;
    }
    if (changed)
        orderFocusChain();
    _aroundLeft = left;
    _tops = std::move(tops);
    QScrollBar *bar = _scroll->verticalScrollBar();
    bar->setPageStep(viewHeight);
    bar->setRange(0, maximum);
    bar->setValue(top);
    if (_pendingFocus && shown)
        QMetaObject::invokeMethod(this, &CardGrid::givePendingFocus, Qt::QueuedConnection);
}

void CardGrid::buildAround()
{
    if (!_source || !_aroundLater)
        return;
    if (_placing) {
        _around->start();
        return;
    }
    {
        const QScopedValueRollback<int> budget(_aroundBudget, kCardsAroundPerTurn);
        placeCards();
    }
    if (_aroundLeft)
        _around->start();
    else
        _aroundLater = false;
}

void CardGrid::followWindow()
{
    QWidget *top = window();
    if (top == _window)
        return;
    if (_window)
        _window->removeEventFilter(this);
    _window = top;
    if (_window && _window != this)
        _window->installEventFilter(this);
}

bool CardGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        if (watched == _scroll)
            nameList(); // the title may have changed with the language
        redirectFocusIn(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
    } else if (watched == _window && event->type() == QEvent::Resize) {
        if (_source)
            schedulePlacing();
        else if (columnsFor() != _columns)
            relayout();
    } else if (_source && watched == _scroll->viewport() && event->type() == QEvent::Resize) {
        placeCards();
    } else if (_source && watched == _body && event->type() == QEvent::LayoutRequest) {
        // A card asks for another size (a picture arrived, a card opened).
        schedulePlacing();
    }
    return QWidget::eventFilter(watched, event);
}

void CardGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    nameList();
    relayout();
}

void CardGrid::setListName(const QString &name)
{
    _listName = name;
    nameList();
}

void CardGrid::nameList()
{
    if (!_listName.isEmpty()) {
        _scroll->setAccessibleName(_listName);
        return;
    }
    for (const QWidget *above = parentWidget(); above; above = above->parentWidget()) {
        const auto *page = qobject_cast<const MenuPageScaffold *>(above);
        if (page && !page->title().isEmpty()) {
            _scroll->setAccessibleName(page->title());
            return;
        }
    }
    _scroll->setAccessibleName(window()->windowTitle());
}

void CardGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeCards();
}

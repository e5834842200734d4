#include "app/ui/widget/card_grid.h"

#include "app/ui/widget/search_field.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidgetItem>

#include <algorithm>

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

// Rows not measured yet are reckoned at this height until one is.
constexpr int kUnmeasuredRowHeight = 120;

// Without a widget of its own (a grid with a source places its cards
// itself), focus moving among the cards brings the focused one into view.
class CardScrollArea : public QScrollArea {
public:
    std::function<void(QWidget *)> reveal;

protected:
    bool focusNextPrevChild(bool next) override
    {
        if (widget())
            return QScrollArea::focusNextPrevChild(next);
        if (!QWidget::focusNextPrevChild(next))
            return false;
        if (QWidget *focused = focusWidget(); focused && reveal)
            reveal(focused);
        return true;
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
      _grid(new QGridLayout(_body))
{
    setObjectName(QStringLiteral("cardGrid"));
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(_spacing);
    _grid->setAlignment(Qt::AlignTop);
    _scroll->setWidget(_body);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->installEventFilter(this);
    _body->installEventFilter(this);
    static_cast<CardScrollArea *>(_scroll)->reveal = [this](QWidget *widget) { reveal(widget); };
    // The scroll bar's own moves; those placeCards makes are its own doing.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!_placing)
            placeCards();
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(_scroll, 1);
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
    if (!_source)
        return;
    for (const auto &[position, card] : _built)
        dropCard(card);
    _built.clear();
    _shown.clear();
    _rowHeights.clear();
    _source.reset();
    // The cards back in the scroll area's widget, laid out by the grid layout.
    QScrollBar *bar = _scroll->verticalScrollBar();
    bar->setRange(0, 0);
    _scroll->setWidget(_body);
}

void CardGrid::setSource(Source source)
{
    dropEntries();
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
    // A list given again keeps its place (a card deleted, a language changed).
    _source = std::move(source);
    filterSource();
    placeCards();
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
        filterSource();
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
    _rowHeights.clear();
}

void CardGrid::dropCard(QWidget *card)
{
    // Later: the card may be the one whose click led here.
    if (!card)
        return;
    card->hide();
    card->setParent(nullptr);
    card->deleteLater();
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
    _placing = true;
    followWindow();
    // Before the grid is first shown its viewport has no size of its own
    // yet: the window's stands in for it.
    const bool shown = _scroll->isVisible();
    QWidget *viewport = _scroll->viewport();
    const QWidget *frame = _window ? _window.data() : this;
    const int viewWidth = shown ? viewport->width() : frame->width();
    const int viewHeight = shown ? viewport->height() : frame->height();
    _body->setGeometry(viewport->rect());
    const QMargins margins = _grid->contentsMargins();
    const int columns = columnsFor();
    const int cellWidth =
        std::max(1, (viewWidth - margins.left() - margins.right() - (columns - 1) * _spacing) / columns);
    if (columns != _columns || cellWidth != _measuredWidth) {
        _columns = columns;
        _measuredWidth = cellWidth;
        _rowHeights.clear();
    }
    const int count = int(_shown.size());
    const int rows = (count + columns - 1) / columns;
    _rowHeights.resize(size_t(rows), -1);

    // tops[row] is where a row starts in the whole list, tops[rows] the
    // list's height; rows not measured are reckoned at the average.
    std::vector<int> tops(size_t(rows) + 1);
    const auto reckon = [&] {
        qint64 measuredSum = 0;
        int measured = 0;
        for (int height : _rowHeights)
            if (height >= 0) {
                measuredSum += height;
                ++measured;
            }
        const int estimate = measured ? int(measuredSum / measured) : kUnmeasuredRowHeight;
        int y = margins.top();
        for (int row = 0; row < rows; ++row) {
            tops[size_t(row)] = y;
            const int height = _rowHeights[size_t(row)] < 0 ? estimate : _rowHeights[size_t(row)];
            y += height + (row + 1 < rows ? _spacing : 0);
        }
        tops[size_t(rows)] = y + margins.bottom();
    };
    reckon();

    // The row at the top of the view keeps its place while the rows around
    // it are measured; a list scrolled to its end stays at its end.
    QScrollBar *bar = _scroll->verticalScrollBar();
    const bool atEnd = bar->value() > 0 && bar->value() >= bar->maximum();
    int top = bar->value();
    const int anchor =
        rows ? std::max(0, int(std::upper_bound(tops.begin(), tops.end() - 1, top) - tops.begin()) - 1) : 0;
    const int offset = rows ? top - tops[size_t(anchor)] : 0;
    int maximum = 0;
    const auto settle = [&] {
        maximum = std::max(0, tops[size_t(rows)] - viewHeight);
        top = std::clamp(atEnd ? maximum : (rows ? tops[size_t(anchor)] + offset : 0), 0, maximum);
    };
    settle();

    const auto build = [&](int position) -> QWidget * {
        QPointer<QWidget> &card = _built[position];
        if (!card) {
            card = _source->make(_shown[size_t(position)]);
            card->setParent(_body);
            card->show();
        }
        return card;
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
        for (int row : wanted) {
            int height = 0;
            for (int column = 0; column < columns && row * columns + column < count; ++column)
                height = std::max(height, cardHeight(build(row * columns + column), cellWidth));
            if (height != _rowHeights[size_t(row)]) {
                _rowHeights[size_t(row)] = height;
                moved = true;
            }
        }
        if (!moved)
            break;
        reckon();
        settle();
    }

    std::vector<bool> keep(size_t(count), false);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int row : wanted)
        for (int column = 0; column < columns && row * columns + column < count; ++column) {
            const int position = row * columns + column;
            keep[size_t(position)] = true;
            QWidget *card = build(position);
            const int x = margins.left() + column * (cellWidth + _spacing);
            card->setGeometry(rtl ? viewWidth - x - cellWidth : x, tops[size_t(row)] - top, cellWidth,
                              cardHeight(card, cellWidth));
        }
    for (auto it = _built.begin(); it != _built.end();) {
        if (it->first < count && keep[size_t(it->first)] && it->second) {
            ++it;
            continue;
        }
        dropCard(it->second);
        it = _built.erase(it);
    }
    bar->setPageStep(viewHeight);
    bar->setRange(0, maximum);
    bar->setValue(top);
    _placing = false;
}

void CardGrid::reveal(QWidget *widget)
{
    if (!_source)
        return;
    for (const auto &[position, card] : _built) {
        if (!card || (card != widget && !card->isAncestorOf(widget)))
            continue;
        QScrollBar *bar = _scroll->verticalScrollBar();
        const int below = card->geometry().bottom() + 1 - _scroll->viewport()->height();
        if (card->y() < 0)
            bar->setValue(bar->value() + card->y());
        else if (below > 0)
            bar->setValue(bar->value() + std::min(below, card->y()));
        return;
    }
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
    if (watched == _window && event->type() == QEvent::Resize) {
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
    relayout();
}

void CardGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeCards();
}

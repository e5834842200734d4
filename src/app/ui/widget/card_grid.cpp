#include "app/ui/widget/card_grid.h"

#include "app/ui/widget/search_field.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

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
    : QWidget(parent), _rule(std::move(columns)), _scroll(new QScrollArea(this)), _body(new QWidget),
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
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(_scroll, 1);
}

void CardGrid::addCard(QWidget *card, const QStringList &searchValues)
{
    card->setParent(_body);
    _entries.append({card, searchValues});
    relayout();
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
    followWindow();
    const int width = _window ? _window->width() : this->width();
    // After the cards laid out already, when nothing else changed: a list
    // built a step at a time as it is scrolled would otherwise lay out every
    // earlier card again at each step, ever slower as it grows.
    const bool append = _searchText.isEmpty() && std::max(1, _rule ? _rule(width) : 1) == _columns;
    int position = _grid->count();
    for (QWidget *card : cards) {
        card->setParent(_body);
        _entries.append(Entry{card, QStringList()});
        if (!append)
            continue;
        card->setVisible(true);
        _grid->addWidget(card, position / _columns, position % _columns, Qt::AlignTop);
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
    for (const Entry &entry : std::as_const(_entries))
        delete entry.card.data();
    _entries.clear();
    relayout();
}

void CardGrid::setSpacing(int pixels)
{
    _spacing = pixels;
    _grid->setSpacing(pixels);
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
    relayout();
}

QList<QWidget *> CardGrid::cards() const
{
    QList<QWidget *> result;
    for (const Entry &entry : _entries)
        if (entry.card)
            result << entry.card;
    return result;
}

QList<QWidget *> CardGrid::shownCards() const
{
    QList<QWidget *> result;
    for (const Entry &entry : _entries)
        if (entry.card && !entry.card->isHidden())
            result << entry.card;
    return result;
}

void CardGrid::relayout()
{
    followWindow();
    const int width = _window ? _window->width() : this->width();
    _columns = std::max(1, _rule ? _rule(width) : 1);
    while (_grid->count() > 0)
        delete _grid->takeAt(0);
    const QString needle = _searchText.toLower();
    int position = 0;
    for (const Entry &entry : std::as_const(_entries)) {
        if (!entry.card)
            continue;
        bool match = needle.isEmpty();
        for (int i = 0; !match && i < entry.values.size(); ++i)
            match = entry.values.at(i).toLower().contains(needle);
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
        const int width = _window->width();
        if (std::max(1, _rule ? _rule(width) : 1) != _columns)
            relayout();
    }
    return QWidget::eventFilter(watched, event);
}

void CardGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    relayout();
}

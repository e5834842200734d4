#pragma once

// A grid of cards whose column count follows the window width, cards as wide
// as the width divided by the columns, aligned to the top of their row, 4
// pixels apart. An optional search field above hides the cards none of whose
// values contain the search text (keys are not searched; values the card does
// not show are).
//
// A long list gives the grid a source instead of cards: the grid then builds
// only the cards in view and half a view above and below it, places them
// itself, and deletes those scrolled further out (built again when they come
// back), so ten thousand rows cost what one screen costs. A source just
// given builds the cards in view at once and those around them a few per
// later turn of the event loop, so that the window answers meanwhile. A row is as tall as
// its tallest card; rows not built yet are reckoned at the height their cards
// had when last measured, else at the average of the rows measured. The
// scroll bar spans the whole list while the cards sit in a widget one view
// tall, placed where the scroll bar says: a list a million pixels long puts
// no card at a coordinate too large to draw.
//
// The grid keeps its place by card, not by pixel: the card at the top of the
// view stays where it stands when the list is given again (a card deleted, a
// theme or language changed), when the window is resized or the columns
// change, and when the rows around it are measured. A card that leaves the
// list gives its place to the card after it. A list at its start stays at
// its start, one at its end at its end. A source's key tells the grid which
// row is which across sources; place() and setPlace() carry the place (and
// the heights measured) to a grid built anew for the same list.
//
// Tab and Shift+Tab walk the cards in list order, building the next one and
// bringing it into view; Home, End, Page Up and Page Down move through the
// whole list, the focus with them. Cards without a stop of their own are
// passed over, however many in a row; the list itself is no stop. A card
// that had the focus has it again when the list is given again, or when a
// grid built anew for the same list is given its place and nothing else has
// taken the focus meanwhile (a card gone gives it to the card after it).
// The card with the focus stays built while it is scrolled out of view, so
// that a scroll by the bar or the wheel moves no focus; a focus whose card
// is let go otherwise waits on the list itself, which a screen reader names
// by the page's title. A click between cards or on the scroll bar leaves
// the focus where it was.
//
// \code
//   auto *grid = new CardGrid(reportCardColumns);
//   grid->showSearch(texts.search());
//   for (const ReportRow &row : rows)
//       grid->addCard(new LabelValueCard(title, {}, row), row);
//
//   grid->setSource({int(rows.size()), [&](int i) { return makeCard(rows[i]); }, {},
//                    [&](int i) { return QString::number(rows[i].id); }});
// \endcode

#include "app/data/model/report_rows.h"

#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QGridLayout;
class QScrollArea;
class QTimer;
class SearchField;

// 1 column below 1024 pixels, 2 from 1024, 3 from 1366, 4 from 1920.
int reportCardColumns(int windowWidth);
// 1 column; 2 above 800 pixels, 3 above 1200, 4 above 1600, 5 above 2000.
int wideCardColumns(int windowWidth);
// 3 columns; 4 above 800 pixels, 6 above 1200, 8 above 1600, 10 above 2000.
int galleryColumns(int windowWidth);
// The widest a card of a grid with these columns can be on the screens there
// are, in device pixels at the sharpest screen's ratio: a window as wide as
// its screen, or one just narrower than a width that takes a column more.
// What a card's picture is decoded for.
int widestCard(const std::function<int(int windowWidth)> &columns);
// The device pixel ratio of the sharpest screen there is (1 at least).
qreal sharpestScreenRatio();

class CardGrid : public QWidget {
    Q_OBJECT
public:
    using ColumnRule = std::function<int(int windowWidth)>;

    // count cards, the card at an index built by make (the grid takes it);
    // values, when given, is what the search looks in for an index; key, when
    // given, names the row at an index for as long as it is in the list (its
    // record's id), else a row is known by its index.
    struct Source {
        int count = 0;
        std::function<QWidget *(int index)> make;
        std::function<QStringList(int index)> values;
        std::function<QString(int index)> key;
    };

    // A card's height as last measured, at a card width.
    struct Measured {
        int height = 0;
        int width = 0;
    };
    // Where a list stands: the card at the top of the view (by key, with the
    // keys of the cards before it for when it has gone) and how far the
    // view's top lies below its row's top, or the list's start or end; the
    // heights measured so far; and the card that held the keyboard focus, in
    // the same way, with which of its widgets (focusStop -1: none).
    struct Place {
        QString key;
        QStringList before; // nearest first
        int position = 0;
        int offset = 0;
        bool atStart = true;
        bool atEnd = false;
        QHash<QString, Measured> heights;
        QString focusKey;
        QStringList focusBefore;
        int focusPosition = 0;
        int focusStop = -1;
    };

    explicit CardGrid(ColumnRule columns = reportCardColumns, QWidget *parent = nullptr);
    ~CardGrid() override;

    // The grid takes the card; searchValues are what the search looks in.
    void addCard(QWidget *card, const QStringList &searchValues = {});
    void addCard(QWidget *card, const ReportRow &row);
    // Many cards at once, laid out once.
    void addCards(const QList<QWidget *> &cards);
    // The card at index (of cards()) gives its place to card, which the grid
    // takes; the other cards stay where they are. False, and card deleted,
    // when there is no such index.
    bool replaceCard(int index, QWidget *card);
    void clear();
    // Replaces whatever the grid held by the cards of source, built as they
    // come into view; a list given again keeps its place.
    void setSource(Source source);
    // The list given before with rows added after its last (the older rows
    // of a list read a page first): the cards built stay as they are, and
    // the list where it stands. A source whose rows do not begin with those
    // given before replaces it as setSource() does.
    void growSource(Source source);
    bool hasSource() const { return _source.has_value(); }
    // The card of a source index is built again if it is built now.
    void rebuildCard(int index);
    // The source index of a card built from the source, -1 for any other.
    int sourceIndexOf(const QWidget *card) const;
    // With a source: where the list stands now; a place given to a grid
    // before (or after) its source puts the list there.
    Place place() const;
    void setPlace(const Place &place);
    // With a source: the focus a place names goes back to its card, built
    // wherever it stands, once the grid shows, where nothing else has taken
    // the focus meanwhile (it is nowhere, on the list, or on a widget round
    // the grid).
    void giveFocusBack(const Place &place);
    // With a source: gives the focus to the first stop of the card a key
    // names, built now and brought into view wherever it stands; false when
    // no card shown has that key or it has no stop.
    bool focusKey(const QString &key);
    void setSpacing(int pixels);
    // What a screen reader calls the list; without it, the title of the page
    // it stands on, or of its window.
    void setListName(const QString &name);
    // The space around the cards, inside the scrolling area.
    void setCardMargins(const QMargins &margins);
    // A grid that does not scroll (placeholders) grows with its cards instead.
    void setScrollable(bool scrollable);

    void showSearch(const QString &label);
    SearchField *searchField() const { return _search; }
    void setSearchText(const QString &text);

    int columnCount() const { return _columns; }
    // With a source: the cards built now, in source order.
    QList<QWidget *> cards() const;
    QList<QWidget *> shownCards() const;
    QScrollArea *scrollArea() const { return _scroll; }
    // The widget the cards are children of, with a source as without one.
    QWidget *content() const { return _body; }

signals:
    void searchTextChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Entry {
        QPointer<QWidget> card;
        QStringList values;
    };
    void addEntries(const QList<Entry> &entries);
    void relayout();
    void followWindow();
    int columnsFor() const;
    // With a source: the cards of the rows in view (and half a view around)
    // built and placed, the others let go.
    void placeCards();
    void schedulePlacing();
    // A later turn's share of the cards around the view.
    void buildAround();
    // A later turn's share of the cards let go.
    void deleteDropped();
    void filterSource();
    void dropCard(QWidget *card);
    void dropEntries();
    void dropSource();

    // The place kept by card (card_grid_place.cpp).
    QString keyAt(int position) const;
    // The card at a position, by key.
    Place placeAt(int position) const;
    void takePlaceFromScrollBar(int value);
    int positionOf(const Place &place) const;
    void restorePlace(const Place &place);
    void countRowHeights();
    int builtPosition(const QWidget *widget) const;

    // The keyboard (card_grid_keys.cpp).
    bool moveFocus(bool next);
    bool leaveList(bool next);
    bool pageKey(int key);
    void focusCard(int position, bool first);
    void focusOn(QWidget *widget, Qt::FocusReason reason);
    void revealPosition(int position);
    // The widget with the focus, in a card, wholly in view where it fits.
    void revealFocus();
    int firstPositionInView(bool last) const;
    // The first position from a position on, a step at a time, whose card
    // has a stop; -1 when the list ends first.
    int cardWithStops(int from, int step);
    QList<QWidget *> tabStops(QWidget *card) const;
    void watchFocus(QWidget *card);
    void orderFocusChain();
    void redirectFocusIn(QWidget *widget, Qt::FocusReason reason);
    // Names the list for a screen reader by the title of the page it stands on.
    void nameList();
    QString _listName;
    // The place's focus given to its card, built now wherever it stands;
    // false when the card is not built.
    bool giveFocus(const Place &place);
    void givePendingFocus();

    ColumnRule _rule;
    QList<Entry> _entries;
    QString _searchText;
    int _columns = 1;
    int _spacing = 4;
    QPointer<QWidget> _window;
    SearchField *_search = nullptr;
    QScrollArea *_scroll;
    QWidget *_body;
    QGridLayout *_grid;

    std::optional<Source> _source;
    std::vector<QString> _keys;              // per source index
    std::vector<int> _shown;                 // source indexes the search lets through
    std::vector<int> _rowHeights;            // per row of _shown, -1 while not measured at this width
    std::vector<int> _rowGuesses;            // per row, its cards' heights at another width, -1 if none
    std::vector<int> _tops;                  // per row its top in the whole list, then the list's height
    std::map<int, QPointer<QWidget>> _built; // position in _shown -> card
    QHash<QString, Measured> _heights;       // by key
    std::optional<Place> _pendingPlace;      // given before the source
    std::optional<Place> _pendingFocus;      // a focus to give once its card shows
    int _anchor = 0;                         // position of the first card of the row at the view's top
    int _anchorOffset = 0;                   // the view's top below that row's top
    bool _atStart = true;
    bool _atEnd = false;
    int _measuredWidth = -1;
    QSize _shownView; // the viewport's size when last placed on screen
    bool _placing = false;
    bool _placeScheduled = false;
    // Since a source was given: the cards around the view wait for later
    // turns (_around), each building _aroundBudget of them.
    bool _aroundLater = false;
    bool _aroundLeft = false; // some were left for later by the last placing
    int _aroundBudget = 0;
    int _buildNow = -1; // a position built at once wherever it stands
    QTimer *_around;
    // Cards let go (hidden, without a parent), deleted a few per later turn:
    // a list replaced deleted a screen of cards in the turn that replaced it.
    std::vector<QPointer<QWidget>> _dropped;
    QTimer *_dropping;
    bool _movingFocus = false;
};

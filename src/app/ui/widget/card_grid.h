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
// back), so ten thousand rows cost what one screen costs. A row is as tall as
// its tallest card; rows not built yet are reckoned as tall as the average
// of those measured. The scroll bar spans the whole list while the cards sit
// in a widget one view tall, placed where the scroll bar says: a list a
// million pixels long puts no card at a coordinate too large to draw.
//
// \code
//   auto *grid = new CardGrid(reportCardColumns);
//   grid->showSearch(texts.search());
//   for (const ReportRow &row : rows)
//       grid->addCard(new LabelValueCard(title, {}, row), row);
//
//   grid->setSource({int(rows.size()), [&](int i) { return makeCard(rows[i]); }});
// \endcode

#include "app/data/model/report_rows.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QGridLayout;
class QScrollArea;
class SearchField;

// 1 column below 1024 pixels, 2 from 1024, 3 from 1366, 4 from 1920.
int reportCardColumns(int windowWidth);
// 1 column; 2 above 800 pixels, 3 above 1200, 4 above 1600, 5 above 2000.
int wideCardColumns(int windowWidth);
// 3 columns; 4 above 800 pixels, 6 above 1200, 8 above 1600, 10 above 2000.
int galleryColumns(int windowWidth);

class CardGrid : public QWidget {
    Q_OBJECT
public:
    using ColumnRule = std::function<int(int windowWidth)>;

    // count cards, the card at an index built by make (the grid takes it);
    // values, when given, is what the search looks in for an index.
    struct Source {
        int count = 0;
        std::function<QWidget *(int index)> make;
        std::function<QStringList(int index)> values;
    };

    explicit CardGrid(ColumnRule columns = reportCardColumns, QWidget *parent = nullptr);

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
    // come into view.
    void setSource(Source source);
    bool hasSource() const { return _source.has_value(); }
    // The card of a source index is built again if it is built now.
    void rebuildCard(int index);
    // The source index of a card built from the source, -1 for any other.
    int sourceIndexOf(const QWidget *card) const;
    void setSpacing(int pixels);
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
    void filterSource();
    void dropCard(QWidget *card);
    void dropEntries();
    void dropSource();
    // Scrolls the least that shows the built card holding widget.
    void reveal(QWidget *widget);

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
    std::vector<int> _shown;                 // source indexes the search lets through
    std::vector<int> _rowHeights;            // per row of _shown, -1 while not measured
    std::map<int, QPointer<QWidget>> _built; // position in _shown -> card
    int _measuredWidth = -1;
    bool _placing = false;
    bool _placeScheduled = false;
};

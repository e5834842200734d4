#pragma once

// A grid of cards whose column count follows the window width, cards as wide
// as the width divided by the columns, aligned to the top of their row, 4
// pixels apart. An optional search field above hides the cards none of whose
// values contain the search text (keys are not searched; values the card does
// not show are).
//
// \code
//   auto *grid = new CardGrid(reportCardColumns);
//   grid->showSearch(texts.search());
//   for (const ReportRow &row : rows)
//       grid->addCard(new LabelValueCard(title, {}, row), row);
// \endcode

#include "app/data/model/report_rows.h"

#include <QPointer>
#include <QWidget>

#include <functional>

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
    void setSpacing(int pixels);
    // A grid that does not scroll (placeholders) grows with its cards instead.
    void setScrollable(bool scrollable);

    void showSearch(const QString &label);
    SearchField *searchField() const { return _search; }
    void setSearchText(const QString &text);

    int columnCount() const { return _columns; }
    QList<QWidget *> cards() const;
    QList<QWidget *> shownCards() const;
    QScrollArea *scrollArea() const { return _scroll; }

signals:
    void searchTextChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Entry {
        QPointer<QWidget> card;
        QStringList values;
    };
    void relayout();
    void followWindow();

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
};

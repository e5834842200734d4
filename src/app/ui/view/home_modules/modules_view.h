#pragma once

// The modules page's content: the app bar with the logout action (and a back
// arrow when the page is opened on top of another, as settings does), then a
// progress indicator, "No Module", or the grid of module tiles whose number
// of columns follows the width. By keyboard, Tab reaches the tiles that open
// and the arrows walk the grid as it is drawn. The tiles come first: the
// focus is on the first one when the page shows, and the logout button is
// the stop after the last tile.

#include "app/controller/home_modules/home_modules_controller.h"

#include <QList>
#include <QWidget>

#include <memory>

class ModuleTile;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

class ModulesView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 8;

    explicit ModulesView(QWidget *parent = nullptr);

    // 1 column up to 800, 2 above 800, 3 above 1200, 4 above 1600, 5 above 2000.
    static int columnsForWidth(int width);

    HomeModulesController &controller() const { return *_controller; }
    QLabel *titleLabel() const { return _title; }
    QToolButton *logoutButton() const { return _logout; }
    QToolButton *backButton() const { return _back; }
    QLabel *emptyLabel() const { return _empty; }
    QWidget *progress() const { return _progress; }
    const QList<ModuleTile *> &tiles() const { return _tiles; }
    int columnCount() const { return _columns; }
    // The part currently shown: the progress, the empty text or the grid.
    QWidget *shownContent() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showState();
    // Puts the tiles in rows of the column count, each tile its fixed
    // height; the grid grows with the rows and the page scrolls. Placed by
    // hand, as layouts cap their height far below what thousands of rows need.
    void placeTiles();
    // Moves the focus from a tile to its neighbour in the arrow's direction
    // on screen; false when the arrow leads out of the grid.
    bool stepFocus(const ModuleTile *from, int key);
    // On the way to the screen: the first tile that opens takes the focus,
    // unless a tile has it already (given back on the way back from a module).
    void focusFirstTileOnArrival();
    void retranslate();

    std::shared_ptr<HomeModulesController> _controller;
    QLabel *_title;
    QToolButton *_logout;
    QToolButton *_back;
    QStackedWidget *_content;
    QWidget *_progress;
    QLabel *_empty;
    QWidget *_grid;
    QScrollArea *_scroll;
    QList<ModuleTile *> _tiles;
    int _columns = 0;
    bool _arriving = false;
};

/*
 * Shows the user's modules as a grid of tiles under an app bar, and swaps the grid for a progress
 * bar or a notice as the controller's state changes. showState() makes the tiles anew from the
 * controller's list, placeTiles() sets their geometry by hand, and taps go back to the controller.
 * Arrow keys that a tile ignores climb to the grid, where eventFilter() moves the focus. _arriving
 * joins showEvent() and showState(), so the first tile gets the focus whether the list comes
 * before or after the page. The constructor uses the controller at once, so it must be registered
 * by then.
 */
#include "app/ui/view/home_modules/modules_view.h"

#include "app/core/registry.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/home_modules/module_tile.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/grid_step.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kAppBarHeight = 56;
constexpr int kLogoutEdgeGap = 15;

// A door with an arrow leaving it, in the given colour.
QIcon logoutIcon(const QColor &colour)
{
    // Drawn at twice the 24 pixels the button shows, so the pen of 4 appears 2 wide.
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath door;
    // Three sides, open on the right: the arrow's shaft at y 24 starts inside the door at x 18 and
    // leaves through the gap to x 40.
    door.moveTo(26, 8);
    door.lineTo(8, 8);
    door.lineTo(8, 40);
    door.lineTo(26, 40);
    painter.drawPath(door);
    painter.drawLine(18, 24, 40, 24);
    painter.drawLine(32, 16, 40, 24);
    painter.drawLine(32, 32, 40, 24);
    return QIcon(pixmap);
}

} // namespace

ModulesView::ModulesView(QWidget *parent)
    : QWidget(parent), _controller(core::Registry::findShared<HomeModulesController>()), _title(new QLabel),
      _logout(new QToolButton), _back(new AppBarButton(MaterialGlyph::arrowBack)),
      _content(new QStackedWidget), _progress(new QWidget), _empty(new QLabel), _grid(new QWidget),
      _scroll(new QScrollArea)
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto *appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("appBar"));
    appBar->setFixedHeight(kAppBarHeight);
    auto *bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(16, 0, kLogoutEdgeGap, 0);
    _back->setObjectName(QStringLiteral("backButton"));
    _back->hide();
    // Pops only while the navigator's current page holds this view; otherwise the click would
    // close a page that is not this one.
    connect(_back, &QToolButton::clicked, this, [this] {
        if (!core::Registry::isRegistered<navigation::Navigator>())
            return;
        auto &navigator = core::Registry::find<navigation::Navigator>();
        if (navigator.current() && navigator.current()->isAncestorOf(this))
            navigator.pop();
    });
    bar->addWidget(_back);
    QFont titleFont = _title->font();
    titleFont.setPixelSize(20);
    _title->setFont(titleFont);
    _title->setObjectName(QStringLiteral("pageTitle"));
    // The stretch gives the title the free width and so keeps the logout button at the far edge.
    bar->addWidget(_title, 1);
    _logout->setObjectName(QStringLiteral("logoutButton"));
    _logout->setAutoRaise(true);
    _logout->setIconSize(QSize(24, 24));
    _logout->setIcon(logoutIcon(palette().color(QPalette::WindowText)));
    connect(_logout, &QToolButton::clicked, this, [this] { _controller->logout(); });
    _logout->installEventFilter(this); // Return presses it as Space does
    bar->addWidget(_logout);
    page->addWidget(appBar);

    auto *progressLayout = new QVBoxLayout(_progress);
    auto *bar2 = new QProgressBar;
    // Equal bounds make the bar run without showing a share, as the loading state tells no
    // progress.
    bar2->setRange(0, 0);
    bar2->setTextVisible(false);
    bar2->setMaximumWidth(200);
    progressLayout->addWidget(bar2, 0, Qt::AlignCenter);

    QFont emptyFont = _empty->font();
    emptyFont.setPixelSize(14);
    _empty->setFont(emptyFont);
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setObjectName(QStringLiteral("noModule"));

    // The grid has no layout and no class of its own, so this view listens to its resizes to place
    // the tiles, and to the keys that reach it.
    _grid->installEventFilter(this);
    _scroll->setObjectName(QStringLiteral("moduleGrid"));
    // The grid takes the viewport's width, from which placeTiles() derives the tile width; the
    // minimum height set there is what makes the area scroll.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area itself shows no focus: Tab goes from the app bar to the tiles.
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setWidget(_grid);

    // The order matters: showState() picks the notice as index 1 and the grid as index 2.
    _content->addWidget(_progress);
    _content->addWidget(_empty);
    _content->addWidget(_scroll);
    page->addWidget(_content, 1);

    connect(_controller.get(), &HomeModulesController::stateChanged, this, &ModulesView::showState);
    // The signal reports later changes only, so the texts and the present state are brought in by
    // hand once.
    retranslate();
    showState();
}

int ModulesView::columnsForWidth(int width)
{
    return wideCardColumns(width);
}

QWidget *ModulesView::shownContent() const
{
    return _content->currentWidget();
}

void ModulesView::showState()
{
    // Loading and empty return early. Tiles of an earlier list then stay behind the shown page,
    // and _arriving stays set, so the focus still waits for the first list that comes.
    switch (_controller->state()) {
    case HomeModulesController::ListState::loading:
        _content->setCurrentWidget(_progress);
        return;
    case HomeModulesController::ListState::empty:
        _content->setCurrentIndex(1);
        return;
    case HomeModulesController::ListState::success:
        break;
    }
    // The list must be cleared along with the deletion, since placeTiles() and the focus code walk
    // its pointers.
    qDeleteAll(_tiles);
    _tiles.clear();
    for (const auto &module : _controller->modules()) {
        auto *tile = new ModuleTile(module, _grid);
        connect(tile, &ModuleTile::tapped, this,
                [this](const HomeModulesListModel &tapped) { _controller->navigation(tapped); });
        _tiles.append(tile);
    }
    // Placed while still hidden, so no tile flashes in the corner. A child added to a parent
    // already on screen stays hidden until show() is called.
    placeTiles();
    for (ModuleTile *tile : _tiles)
        tile->show();
    _content->setCurrentIndex(2);
    // Tiles that come after the page: the focus the page was given (its
    // first stop, logout) goes to them, not a focus elsewhere (a drawer).
    if (const QWidget *focus = window()->focusWidget(); _arriving && (!focus || isAncestorOf(focus)))
        focusFirstTileOnArrival();
    // Ends the arrival even if no focus was moved: a later reload of the list must not pull the
    // focus to the first tile.
    _arriving = false;
}

void ModulesView::focusFirstTileOnArrival()
{
    // Returns with _arriving still set, so that showState() can try again once there are tiles.
    if (!isVisible() || _tiles.isEmpty())
        return;
    _arriving = false;
    // The page coming into view would hand the focus to its first stop, the
    // logout button: a Return there asks to sign out.
    if (_tiles.contains(qobject_cast<ModuleTile *>(window()->focusWidget())))
        return;
    // Faded tiles have no focus policy and are passed over; if all are faded the focus stays where
    // it is.
    for (ModuleTile *tile : _tiles)
        if (tile->focusPolicy() != Qt::NoFocus) {
            tile->setFocus(Qt::OtherFocusReason);
            _scroll->ensureWidgetVisible(tile, 0, kSpacing);
            return;
        }
}

void ModulesView::placeTiles()
{
    // The column count follows the view's width, the tile width the grid's. A scroll bar that
    // appears narrows the grid and its tiles but cannot change the number of columns.
    _columns = columnsForWidth(width());
    // Rounds up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = int((_tiles.size() + _columns - 1) / _columns);
    const int pitch = ModuleTile::kHeight + 2 * ModuleTile::kInset + kSpacing;
    // The last row needs no gap below it. With no tiles the sum would be negative, hence the floor
    // of 0.
    _grid->setMinimumHeight(qMax(0, rows * pitch - kSpacing));
    const int gridWidth = _grid->width();
    const int tileWidth = qMax(1, (gridWidth - (_columns - 1) * kSpacing) / _columns);
    for (int i = 0; i < _tiles.size(); ++i) {
        const int column = i % _columns;
        int x = column * (tileWidth + kSpacing);
        // Mirrors the column: for column 0, x is 0 and becomes gridWidth - tileWidth, the right
        // edge.
        if (_grid->isRightToLeft())
            x = gridWidth - x - tileWidth;
        _tiles[i]->setGeometry(x, (i / _columns) * pitch, tileWidth, _tiles[i]->height());
    }
}

bool ModulesView::stepFocus(const ModuleTile *from, int key)
{
    // The focused tile may belong to another view; it is not in this list and its key is left
    // alone.
    const int at = int(_tiles.indexOf(from));
    if (at < 0)
        return false;
    // A step of 0 means the key does not move in the grid. With 9 tiles and a step of 3, the walk
    // from tile 1 tries 4, then 7, and gives up at 10; the key is then not consumed.
    const int step = gridStep(key, _columns, _grid->isRightToLeft());
    // Faded tiles take no focus: the walk passes over them.
    for (int i = at + step; step != 0 && i >= 0 && i < _tiles.size(); i += step) {
        if (_tiles[i]->focusPolicy() == Qt::NoFocus)
            continue;
        _tiles[i]->setFocus(Qt::OtherFocusReason);
        // The vertical margin brings the gap beside the tile into view too, not just its edge.
        _scroll->ensureWidgetVisible(_tiles[i], 0, kSpacing);
        return true;
    }
    return false;
}

bool ModulesView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _grid &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        placeTiles();
    if (watched == _logout && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            _logout->click();
            return true;
        }
    }
    // Keys a tile leaves (the arrows) come up to the grid.
    if (watched == _grid && event->type() == QEvent::KeyPress) {
        // The event arrives here addressed to the grid, so the tile it came from is found through
        // the focus.
        const auto *tile = qobject_cast<const ModuleTile *>(QApplication::focusWidget());
        if (tile && stepFocus(tile, static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ModulesView::resizeEvent(QResizeEvent *event)
{
    // Needed besides the grid's own resize, because the column count depends on this view's width.
    QWidget::resizeEvent(event);
    placeTiles();
}

void ModulesView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new parent can hand down another locale, so the texts are read again then too.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::ParentChange)
        retranslate();
    // The icon is a painted pixmap with its colour fixed in it and would not follow the palette by
    // itself.
    if (event->type() == QEvent::PaletteChange)
        _logout->setIcon(logoutIcon(palette().color(QPalette::WindowText)));
}

void ModulesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Here, not later: the focus the page stack gives a page comes from
    // its focus widget, and anything later would take the focus from a
    // widget the user has chosen meanwhile.
    _arriving = true;
    focusFirstTileOnArrival();
    // Opened on top of another page (settings' "Brevalo Modules"): lead back.
    if (_back->isHidden() && core::Registry::isRegistered<navigation::Navigator>()) {
        // The search starts at 1 because the page at index 0 has nothing beneath it to go back to.
        // isHidden() asks about the button itself, whereas isVisible() would also depend on its
        // parents.
        const QStackedWidget *stack = core::Registry::find<navigation::Navigator>().stack();
        for (int i = 1; stack && i < stack->count(); ++i)
            if (stack->widget(i)->isAncestorOf(this))
                _back->show();
    }
}

void ModulesView::retranslate()
{
    // Tiles are not touched here: their names come from the module data, not from the localized
    // texts.
    const AppLocalizations &texts = localizedTexts(this);
    _title->setText(texts.brevaloModules());
    _logout->setToolTip(texts.terminateAConnection());
    _back->setToolTip(texts.back());
    _empty->setText(texts.noModule());
}

/*
 * Shows buildings on a map with a search bar and floating buttons on mobile platforms, and one
 * explanatory line elsewhere. The view writes the search text and clicks to the controller and
 * redraws from its watched values and its updated signal. Its stack switches between loading,
 * failure and map, and the map widget is made the first time a load succeeds. Search bar and
 * buttons lie outside the layout, so they are placed by hand after a resize or a change of height.
 * The page around the view opens the dialogs that the controller asks for and removes the
 * controller from the registry when it closes.
 */
#include "app/ui/view/location/building_map_view.h"

#include "app/controller/location/building_map_controller.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/location/building_info_dialogs.h"
#include "app/ui/view/location/info_dialog_parts.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "platform/platform.h"

#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The level names' size, and how much narrower than the round button they
// must stay to sit inside its curve.
constexpr double kLevelNamePoints = 8;
// On a button 56 wide this leaves 46 for the name.
constexpr int kLevelNameInset = 10;
// The map-type button's height when its two lines fit in it.
constexpr int kMapTypeHeight = 48;

// The suggestions dialog of the search: the matching buildings by name. A
// tapped row is chosen before the dialog closes; closing it otherwise
// chooses nothing.
void showBuildingSuggestions(const std::vector<Building> &matches, QPointer<BuildingMapController> controller)
{
    // Checked before anything is created, so no dialog is left without an owner.
    if (!core::Registry::isRegistered<navigation::Navigator>())
        return;
    auto *dialog = new QDialog;
    dialog->setWindowTitle(QStringLiteral("Select a Building"));
    auto *title = new QLabel(QStringLiteral("Select a Building"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("buildingSuggestions"));
    // The items are added in the order of the matches and the list is not sorted, so a row number
    // is also the index of its building.
    for (const Building &building : matches)
        list->addItem(building.buildingName);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(title);
    layout->addWidget(list);
    // The handler keeps its own copy of the matches, since the caller's vector may be gone when a
    // row is tapped. The controller is held by a guarded pointer because it can be deleted while
    // the dialog is open.
    QObject::connect(list, &QListWidget::itemClicked, dialog,
                     [dialog, list, matches, controller](QListWidgetItem *item) {
                         const int row = list->row(item);
                         if (controller && row >= 0 && size_t(row) < matches.size())
                             controller->selectBuilding(matches[size_t(row)]);
                         dialog->accept();
                     });
    core::Registry::find<navigation::Navigator>().showDialog(dialog,
                                                             navigation::Navigator::Dismiss::byOutsideClick);
}

// A square of 56 with corners of radius 28 is drawn as a circle. The button has no parent yet; the
// caller has to set one.
QToolButton *floatingButton(const QString &name, QColor colour)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(22, 22));
    colour.setAlphaF(0.6);
    button->setStyleSheet(
        QStringLiteral("QToolButton { background: rgba(%1,%2,%3,%4); color: white; border-radius: 28px;"
                       " font-size: 8pt; padding: 4px; }")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue())
            .arg(colour.alphaF()));
    button->setFixedSize(56, 56);
    return button;
}

QLabel *buttonLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    // The labels lie on top of a button; without this they would take the clicks meant for it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

// A level button: its icon with the count beside it and the level's name
// below, which shrinks until it fits the round button (it is never elided).
QToolButton *levelButton(const QString &name, char16_t glyph, QColor colour)
{
    // The button's own icon and text stay empty. Labels in a layout stand in for them, because a
    // tool button cannot put a count beside its icon and a wrapped name below.
    QToolButton *button = floatingButton(name, colour);
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(2);
    // showLevel finds the count and the name by these object names, so both places have to change
    // together.
    QLabel *icon = buttonLabel(QStringLiteral("levelIcon"));
    icon->setPixmap(materialPixmap(glyph, Qt::white, 20));
    QLabel *count = buttonLabel(QStringLiteral("levelCount"));
    QLabel *word = buttonLabel(QStringLiteral("levelName"));
    word->setWordWrap(true);
    top->addStretch(1);
    top->addWidget(icon);
    top->addWidget(count);
    top->addStretch(1);
    column->addLayout(top);
    column->addWidget(word);
    return button;
}

// Updates a button made by the free levelButton function. Both labels are looked up by name and
// used without a test, so a button built in another way must not be passed.
void showLevel(QToolButton *button, qsizetype count, const QString &name)
{
    auto *shownCount = button->findChild<QLabel *>(QStringLiteral("levelCount"));
    auto *shownName = button->findChild<QLabel *>(QStringLiteral("levelName"));
    QFont font = shownName->font();
    // The font goes back to its full 8 points before each fit. Otherwise a short name would keep
    // the small size that a longer one, perhaps in another language, had needed before.
    font.setPointSizeF(kLevelNamePoints);
    shownCount->setFont(font);
    shownName->setFont(font);
    shownCount->setText(QString::number(count));
    shownName->setText(name);
    info_parts::shrinkToFit(shownName, button->width() - kLevelNameInset, 5);
    // The tooltip and the accessible name give count and level together, such as "12 Cities",
    // because the button itself has no text for a screen reader to read.
    button->setToolTip(QStringLiteral("%1 %2").arg(count).arg(name));
    button->setAccessibleName(button->toolTip());
}

// The sentence that the map is shown on mobile platforms only, in the
// language of the moment.
QLabel *mobileOnlyLine(const QWidget *view)
{
    // The widget is a parameter because the first text is looked up through the view, before the
    // line exists, and later ones through the line itself.
    const auto sentence = [](const QWidget *on) {
        return localizedTexts(on).mapViewOnlySupportsInMobileVersionForNow() + QLatin1Char('.');
    };
    auto *line = new QLabel(sentence(view));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    l10n::followLanguage(line, [line, sentence] { line->setText(sentence(line)); });
    return line;
}

} // namespace

BuildingMapView::BuildingMapView(std::shared_ptr<BuildingMapController> controller, QWidget *parent)
    : QWidget(parent), _controller(std::move(controller))
{
    setObjectName(QStringLiteral("BuildingMapView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Off mobile the line is the whole view. Nothing from buildMobile exists then, which is why
    // paintButtons, placeFloating and changeEvent test for their widgets before they use them.
    if (!platform::isMobile()) {
        _text = mobileOnlyLine(this);
        _text->setObjectName(QStringLiteral("mapTextLine"));
        layout->addWidget(_text);
        return;
    }
    buildMobile();
}

// Finds a level button by its object name; an unknown name gives null. Inside the class this
// member hides the free function of the same name.
QToolButton *BuildingMapView::levelButton(const QString &level) const
{
    for (QToolButton *button : _levels)
        if (button->objectName() == level)
            return button;
    return nullptr;
}

// Builds the three pages of the stack first, then the floating parts, and connects to the
// controller only when they exist, since the handlers use these widgets without testing for each
// one. The closing calls to showState and paintButtons show what the controller already holds.
void BuildingMapView::buildMobile()
{
    const AppLocalizations &texts = localizedTexts(this);
    _area = new QStackedWidget;
    layout()->addWidget(_area);

    _loading = new QLabel;
    static_cast<QLabel *>(_loading)->setPixmap(
        materialPixmap(MaterialGlyph::publicIcon, palette().color(QPalette::WindowText), 150));
    static_cast<QLabel *>(_loading)->setAlignment(Qt::AlignCenter);
    _area->addWidget(_loading);

    _failed = new QWidget;
    auto *failedColumn = new QVBoxLayout(_failed);
    _failure = new QLabel;
    _failure->setObjectName(QStringLiteral("mapFailure"));
    // Plain text keeps a failure message that contains markup characters from being drawn as rich
    // text.
    _failure->setTextFormat(Qt::PlainText);
    _failure->setWordWrap(true);
    _failure->setAlignment(Qt::AlignCenter);
    _retry = new QPushButton(texts.refresh());
    _retry->setObjectName(QStringLiteral("mapRetry"));
    // Starting the load is all the button does; the page changes when isLoaded or loadError
    // reports a change.
    connect(_retry, &QPushButton::clicked, this, [this] { _controller->loadJson(); });
    failedColumn->addStretch(1);
    failedColumn->addWidget(_failure);
    failedColumn->addWidget(_retry, 0, Qt::AlignCenter);
    failedColumn->addStretch(1);
    _area->addWidget(_failed);

    _mapPage = new QWidget;
    auto *mapColumn = new QVBoxLayout(_mapPage);
    mapColumn->setContentsMargins(0, 0, 0, 0);
    _area->addWidget(_mapPage);

    // The search bar floats over the map's top.
    _overlay = new QWidget(this);
    _overlay->setObjectName(QStringLiteral("searchBar"));
    auto *bar = new QHBoxLayout(_overlay);
    bar->setContentsMargins(8, 8, 8, 0);
    _menu = new QToolButton;
    _menu->setObjectName(QStringLiteral("mapMenu"));
    _menu->setAutoRaise(true);
    // The drawer belongs to the page, not to this view, so the page is looked up in the window at
    // each click. If the view stands in a window without one, nothing happens.
    connect(_menu, &QToolButton::clicked, this, [this] {
        if (auto *page = qobject_cast<MenuPageScaffold *>(window()->findChild<BuildingMapPage *>()))
            page->toggleDrawer();
    });
    auto *card = new QFrame;
    _searchCard = card;
    card->setObjectName(QStringLiteral("searchCard"));
    card->setStyleSheet(QStringLiteral("#searchCard { background: palette(base); border-radius: 20px; }"));
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(12, 2, 4, 2);
    _search = new QLineEdit;
    _search->setObjectName(QStringLiteral("buildingSearch"));
    _search->setPlaceholderText(texts.searchBuilding());
    _search->setFrame(false);
    auto *clear = new QToolButton;
    clear->setObjectName(QStringLiteral("clearSearch"));
    clear->setIcon(materialIcon(MaterialGlyph::close, palette().color(QPalette::WindowText)));
    clear->setAutoRaise(true);
    auto *find = new QToolButton;
    find->setObjectName(QStringLiteral("findBuilding"));
    find->setIcon(materialIcon(MaterialGlyph::search, palette().color(QPalette::WindowText)));
    find->setAutoRaise(true);
    cardRow->addWidget(_search, 1);
    cardRow->addWidget(clear);
    cardRow->addWidget(find);
    bar->addWidget(_menu);
    bar->addWidget(card, 1);
    bar->addStretch(0);
    _overlay->setWindowOpacity(0.7);

    // Matches anywhere in the name and in any letter case, so "tower" suggests "North Tower". Five
    // suggestions show at once and the rest are reached by scrolling.
    auto *completer = new QCompleter(this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setMaxVisibleItems(5);
    _search->setCompleter(completer);
    // Fires for typed text as well as for setText, so the controller's search text follows the
    // field whichever way it changes.
    connect(_search, &QLineEdit::textChanged, this, [this, clear](const QString &text) {
        _controller->searchText = text;
        clear->setVisible(!text.isEmpty());
    });
    clear->setVisible(false);
    connect(clear, &QToolButton::clicked, _search, &QLineEdit::clear);
    connect(_search, &QLineEdit::returnPressed, this, [this] { _controller->performSearch(); });
    connect(find, &QToolButton::clicked, this, [this] { _controller->performSearch(); });
    // The name is also written to the controller directly, as textChanged stays silent when the
    // field already holds it. Both steps come before performAutoSelection, which takes no argument
    // and so depends on what the controller holds.
    connect(completer, qOverload<const QString &>(&QCompleter::activated), this, [this](const QString &name) {
        _search->setText(name);
        _controller->searchText = name;
        _controller->performAutoSelection();
    });

    _mapType = floatingButton(QStringLiteral("mapTypeButton"), palette().color(QPalette::Highlight));
    _mapType->setParent(this);
    // Replaces the round size from floatingButton: this button is wide enough for an icon with two
    // lines of text beside it.
    _mapType->setFixedSize(110, kMapTypeHeight);
    _mapType->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(_mapType, &QToolButton::clicked, this, [this] { _controller->onMapTypeButtonPressed(); });
    // The order matters: placeFloating walks the list backwards, so the last entry, the countries,
    // ends up lowest on screen.
    const struct {
        const char *name;
        char16_t glyph;
        QRgb colour;
    } levels[] = {{"buildingLevel", MaterialGlyph::domain, 0xFFFFEB3B},
                  {"cityLevel", MaterialGlyph::locationCity, 0xFF4CAF50},
                  {"countryLevel", MaterialGlyph::publicIcon, 0xFFF44336}};
    // The leading colons pick the free function that makes a button; without them the name would
    // mean the member that looks one up.
    for (const auto &level : levels) {
        QToolButton *button =
            ::levelButton(QString::fromLatin1(level.name), level.glyph, QColor::fromRgba(level.colour));
        button->setParent(this);
        _levels << button;
    }
    connect(levelButton(QStringLiteral("countryLevel")), &QToolButton::clicked, this,
            [this] { _controller->showCountries(); });
    connect(levelButton(QStringLiteral("cityLevel")), &QToolButton::clicked, this,
            [this] { _controller->showCities(); });
    connect(levelButton(QStringLiteral("buildingLevel")), &QToolButton::clicked, this,
            [this] { _controller->showBuildings(); });

    _controller->isLoaded.watch(this, [this](bool) { showState(); });
    _controller->loadError.watch(this, [this](const QString &) { showState(); });
    _controller->mapType.watch(this, [this](platform::MapType) { paintButtons(); });
    // The counts on the level buttons come from the controller's lists, so they are written again
    // after every update.
    connect(_controller.get(), &BuildingMapController::updated, this, &BuildingMapView::paintButtons);
    // A building chosen from the suggestions puts its whole name in the field.
    connect(_controller.get(), &BuildingMapController::updated, this, [this] {
        // The comparison leaves the field alone while the user types, as setText would move the
        // cursor to the end even for the same text. When it does write, textChanged sends the same
        // text back and the two stay equal.
        if (_search->text() != _controller->searchText)
            _search->setText(_controller->searchText);
    });
    showState();
    paintButtons();
    // The floating buttons, the search hint and the retry button are the
    // map's own texts: a language switch shows them anew on the map as it is.
    l10n::followLanguage(this, [this] {
        const AppLocalizations &switched = localizedTexts(this);
        _search->setPlaceholderText(switched.searchBuilding());
        _retry->setText(switched.refresh());
        paintButtons();
    });
}

// Picks the page from the controller's state. A failure text comes first, even when a list is
// loaded; without one, an unfinished load shows the globe, and otherwise the map is shown.
void BuildingMapView::showState()
{
    if (!_controller->loadError().isEmpty()) {
        // The client's own failure texts in the language of the moment.
        showKnownText(_failure, _controller->loadError());
        _area->setCurrentWidget(_failed);
    } else if (!_controller->isLoaded()) {
        _area->setCurrentWidget(_loading);
    } else {
        // The map is made once and kept, so a later reload does not throw away the map the user is
        // looking at.
        if (!_mapWidget)
            rebuildMap();
        _area->setCurrentWidget(_mapPage);
    }
    // The page has no app bar on mobile: the drawer's button stays within
    // reach while the list loads and after a failure; the search needs the map.
    _searchCard->setVisible(_area->currentWidget() == _mapPage);
    // Has to follow the page switch, as the icon's colour depends on which page is current.
    paintMenu();
    QStringList names;
    for (const Building &building : _controller->buildings)
        names << building.buildingName;
    names.sort();
    // The completer is the parent of each new model, and setModel deletes the previous one for
    // that reason, so repeated calls do not pile models up. Buildings that share a name appear
    // once each in the suggestions.
    _search->completer()->setModel(new QStringListModel(names, _search->completer()));
}

void BuildingMapView::rebuildMap()
{
    const platform::MapViewFactory &factory = platform::mapViewFactory();
    // Without a map factory the explanatory line takes the map's place. It is stored as the map
    // widget too, so showState does not add another line on the next call.
    if (!factory) {
        auto *line = mobileOnlyLine(this);
        _mapWidget = line;
        _mapPage->layout()->addWidget(line);
        return;
    }
    // Without any country the map starts on the whole world.
    platform::LatLng start;
    double zoom = 1;
    if (!_controller->countries.empty()) {
        // If the first country's coordinates cannot be read, the exception skips both assignments:
        // the start keeps its default and the zoom stays 1, so the map still opens, on the world.
        // With readable ones it opens on that country at zoom 5.
        try {
            start = BuildingMapController::position(_controller->countries.front().latitude,
                                                    _controller->countries.front().longitude);
            zoom = 5;
        } catch (const std::exception &) {
            zoom = 1;
        }
    }
    platform::MapViewHandle handle = factory(start, zoom);
    _mapWidget = handle.widget;
    _mapPage->layout()->addWidget(_mapWidget);
    // Copied out so that the closures below keep just the functions they call and not the whole
    // handle.
    auto setMarkers = handle.setMarkers;
    auto setMapType = handle.setMapType;
    // The map widget is the context here, so updates stop reaching setMarkers once that widget is
    // deleted, even if the view lives on.
    connect(_controller.get(), &BuildingMapController::updated, _mapWidget,
            [this, setMarkers] { setMarkers(_controller->markers); });
    _controller->mapType.watch(_mapWidget, [setMapType](platform::MapType type) { setMapType(type); });
    // Gives the new map the type the controller holds at this moment, which may have been chosen
    // while no map existed.
    setMapType(_controller->mapType());
    // Comes last so that an update the controller sends in response already finds the marker
    // connection in place.
    _controller->mapCreated(handle.controller);
}

// Writes the texts, counts and icon of the floating buttons. It runs after controller updates, map
// type changes and language switches, so it must stay free of effects on the controller.
void BuildingMapView::paintButtons()
{
    if (!_mapType)
        return;
    const AppLocalizations &texts = localizedTexts(this);
    _mapType->setIcon(materialIcon(MaterialGlyph::layers, Qt::white));
    _mapType->setText(texts.layers() + QLatin1Char('\n') + _controller->getMapTypeName());
    // Two lines of a taller script (Arabic) make the button taller, never cut.
    _mapType->setFixedHeight(qMax(kMapTypeHeight, _mapType->sizeHint().height()));
    // The map-type button may just have changed height, and the level buttons stand above it, so
    // all are placed again.
    placeFloating();
    showLevel(levelButton(QStringLiteral("buildingLevel")), qsizetype(_controller->buildings.size()),
              texts.building());
    showLevel(levelButton(QStringLiteral("cityLevel")), qsizetype(_controller->cities.size()),
              texts.cities());
    showLevel(levelButton(QStringLiteral("countryLevel")), qsizetype(_controller->countries.size()),
              texts.countries());
}

void BuildingMapView::paintMenu()
{
    // White over the map; without it, in the page's text colour.
    const bool onMap = _area->currentWidget() == _mapPage;
    _menu->setIcon(
        materialIcon(MaterialGlyph::menu, onMap ? QColor(Qt::white) : palette().color(QPalette::WindowText)));
}

void BuildingMapView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The icon is a drawn picture that does not follow the palette by itself. The menu is tested
    // because it does not exist off mobile, and events can arrive before it is built.
    if (event->type() == QEvent::PaletteChange && _menu)
        paintMenu();
}

void BuildingMapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFloating();
}

// Lays out the search bar and the buttons from the view's current size. At a height of 800 with a
// map-type button 48 high, that button's top is at 736. The level buttons count up from 677:
// countries at 621, cities at 555 and buildings at 489, each 56 high with 10 between them.
void BuildingMapView::placeFloating()
{
    if (!_overlay)
        return;
    _overlay->setGeometry(0, 0, width(), 56);
    // The stack with the map is a sibling of these widgets, so they are raised to stay in front of
    // it.
    _overlay->raise();
    const int left = 25;
    _mapType->move(left, height() - _mapType->height() - 16);
    int top = height() - 75 - _mapType->height();
    // From the bottom up: countries, cities, buildings.
    for (auto it = _levels.crbegin(); it != _levels.crend(); ++it) {
        top -= (*it)->height();
        (*it)->move(left, top);
        (*it)->raise();
        top -= 10;
    }
    _mapType->raise();
}

// The view is given _controller while the members are being initialised. That happens in the order
// of their declaration, so _controller has to stay declared ahead of _view.
BuildingMapPage::BuildingMapPage(QWidget *parent)
    : MenuPageScaffold(QString(), parent), _controller(core::Registry::findShared<BuildingMapController>()),
      _view(new BuildingMapView(_controller))
{
    setObjectName(QStringLiteral("BuildingMapPage"));
    // The controller opens no dialogs itself: it asks by signal, and the page answers for as long
    // as it exists.
    connect(_controller.get(), &BuildingMapController::buildingInfoRequested, this,
            [](const Building &building) { building_info::showBuildingInfo(building); });
    connect(_controller.get(), &BuildingMapController::buildingChoiceRequested, this,
            [this](const std::vector<Building> &matches) {
                // The suggestions dialog is handed to the navigator and may outlast the page, so
                // it gets a guarded pointer and no share of the controller.
                showBuildingSuggestions(matches, QPointer<BuildingMapController>(_controller.get()));
            });
    // The map covers the whole page on mobile platforms; elsewhere the app
    // bar holds the drawer's button.
    if (platform::isMobile())
        findChild<QWidget *>(QStringLiteral("appBar"))->hide();
    setBody(_view);
}

// The registry's controller is removed only if it is the very one this page holds. If another has
// been registered in the meantime, it stays. The page's own share is released after this body, so
// the comparison still has a live object.
BuildingMapPage::~BuildingMapPage()
{
    // The page that looked the controller up deletes it when it goes away.
    if (core::Registry::isPrepared<BuildingMapController>() &&
        &core::Registry::find<BuildingMapController>() == _controller.get())
        core::Registry::delete_<BuildingMapController>();
}

void BuildingMapPage::resizeEvent(QResizeEvent *event)
{
    MenuPageScaffold::resizeEvent(event);
    // The drawer is left out on a mobile device held sideways: 800 by 400 hides it, 400 by 800 and
    // an exact square show it. On other platforms it is shown at any size.
    setDrawerShown(!(platform::isMobile() && width() > height()));
}

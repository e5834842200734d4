#include "app/ui/view/location/building_map_view.h"

#include "app/controller/location/building_map_controller.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/location/building_info_dialogs.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "platform/platform.h"

#include <QCompleter>
#include <QCoroSignal>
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

// The suggestions dialog of the search: the matching buildings by name.
QCoro::Task<std::optional<Building>> chooseBuilding(std::vector<Building> matches)
{
    if (!core::Registry::isRegistered<navigation::Navigator>())
        co_return std::nullopt;
    auto *dialog = new QDialog;
    dialog->setWindowTitle(QStringLiteral("Select a Building"));
    auto *title = new QLabel(QStringLiteral("Select a Building"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("buildingSuggestions"));
    for (const Building &building : matches)
        list->addItem(building.buildingName);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(title);
    layout->addWidget(list);
    QObject::connect(list, &QListWidget::itemClicked, dialog,
                     [dialog, list](QListWidgetItem *item) { dialog->done(list->row(item) + 1); });
    QPointer<QDialog> guard(dialog);
    core::Registry::find<navigation::Navigator>().showDialog(dialog,
                                                             navigation::Navigator::Dismiss::byOutsideClick);
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (result <= 0 || result > int(matches.size()))
        co_return std::nullopt;
    co_return matches[size_t(result - 1)];
}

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

} // namespace

BuildingMapView::BuildingMapView(std::shared_ptr<BuildingMapController> controller, QWidget *parent)
    : QWidget(parent), _controller(std::move(controller))
{
    setObjectName(QStringLiteral("BuildingMapView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!platform::isMobile()) {
        _text =
            new QLabel(localizedTexts(this).mapViewOnlySupportsInMobileVersionForNow() + QLatin1Char('.'));
        _text->setObjectName(QStringLiteral("mapTextLine"));
        _text->setAlignment(Qt::AlignCenter);
        _text->setWordWrap(true);
        l10n::followLanguage(_text, [label = _text] {
            label->setText(localizedTexts(label).mapViewOnlySupportsInMobileVersionForNow() +
                           QLatin1Char('.'));
        });
        layout->addWidget(_text);
        return;
    }
    buildMobile();
}

QToolButton *BuildingMapView::levelButton(const QString &level) const
{
    for (QToolButton *button : _levels)
        if (button->objectName() == level)
            return button;
    return nullptr;
}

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
    _failure->setTextFormat(Qt::PlainText);
    _failure->setWordWrap(true);
    _failure->setAlignment(Qt::AlignCenter);
    _retry = new QPushButton(texts.refresh());
    _retry->setObjectName(QStringLiteral("mapRetry"));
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
    auto *menu = new QToolButton;
    menu->setIcon(materialIcon(MaterialGlyph::menu, Qt::white));
    menu->setAutoRaise(true);
    connect(menu, &QToolButton::clicked, this, [this] {
        if (auto *page = qobject_cast<MenuPageScaffold *>(window()->findChild<BuildingMapPage *>()))
            page->toggleDrawer();
    });
    auto *card = new QFrame;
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
    bar->addWidget(menu);
    bar->addWidget(card, 1);
    _overlay->setWindowOpacity(0.7);

    auto *completer = new QCompleter(this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setMaxVisibleItems(5);
    _search->setCompleter(completer);
    connect(_search, &QLineEdit::textChanged, this, [this, clear](const QString &text) {
        _controller->searchText = text;
        clear->setVisible(!text.isEmpty());
    });
    clear->setVisible(false);
    connect(clear, &QToolButton::clicked, _search, &QLineEdit::clear);
    connect(_search, &QLineEdit::returnPressed, this, [this] { _controller->performSearch(); });
    connect(find, &QToolButton::clicked, this, [this] { _controller->performSearch(); });
    connect(completer, qOverload<const QString &>(&QCompleter::activated), this, [this](const QString &name) {
        _search->setText(name);
        _controller->searchText = name;
        _controller->performAutoSelection();
    });

    _mapType = floatingButton(QStringLiteral("mapTypeButton"), palette().color(QPalette::Highlight));
    _mapType->setParent(this);
    _mapType->setFixedSize(110, 48);
    _mapType->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(_mapType, &QToolButton::clicked, this, [this] { _controller->onMapTypeButtonPressed(); });
    const struct {
        const char *name;
        char16_t glyph;
        QRgb colour;
    } levels[] = {{"buildingLevel", MaterialGlyph::domain, 0xFFFFEB3B},
                  {"cityLevel", MaterialGlyph::locationCity, 0xFF4CAF50},
                  {"countryLevel", MaterialGlyph::publicIcon, 0xFFF44336}};
    for (const auto &level : levels) {
        QToolButton *button = floatingButton(QString::fromLatin1(level.name), QColor::fromRgba(level.colour));
        button->setParent(this);
        button->setIcon(materialIcon(level.glyph, Qt::white));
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
    connect(_controller.get(), &BuildingMapController::updated, this, &BuildingMapView::paintButtons);
    showState();
    paintButtons();
}

void BuildingMapView::showState()
{
    if (!_controller->loadError().isEmpty()) {
        _failure->setText(_controller->loadError());
        _area->setCurrentWidget(_failed);
    } else if (!_controller->isLoaded()) {
        _area->setCurrentWidget(_loading);
    } else {
        if (!_mapWidget)
            rebuildMap();
        _area->setCurrentWidget(_mapPage);
    }
    _overlay->setVisible(_area->currentWidget() == _mapPage);
    QStringList names;
    for (const Building &building : _controller->buildings)
        names << building.buildingName;
    names.sort();
    _search->completer()->setModel(new QStringListModel(names, _search->completer()));
}

void BuildingMapView::rebuildMap()
{
    const platform::MapViewFactory &factory = platform::mapViewFactory();
    if (!factory) {
        _mapWidget =
            new QLabel(localizedTexts(this).mapViewOnlySupportsInMobileVersionForNow() + QLatin1Char('.'));
        static_cast<QLabel *>(_mapWidget)->setAlignment(Qt::AlignCenter);
        _mapPage->layout()->addWidget(_mapWidget);
        return;
    }
    // Without any country the map starts on the whole world.
    platform::LatLng start;
    double zoom = 1;
    if (!_controller->countries.empty()) {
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
    auto setMarkers = handle.setMarkers;
    auto setMapType = handle.setMapType;
    connect(_controller.get(), &BuildingMapController::updated, _mapWidget,
            [this, setMarkers] { setMarkers(_controller->markers); });
    _controller->mapType.watch(_mapWidget, [setMapType](platform::MapType type) { setMapType(type); });
    setMapType(_controller->mapType());
    _controller->mapCreated(handle.controller);
}

void BuildingMapView::paintButtons()
{
    if (!_mapType)
        return;
    const AppLocalizations &texts = localizedTexts(this);
    _mapType->setIcon(materialIcon(MaterialGlyph::layers, Qt::white));
    _mapType->setText(texts.layers() + QLatin1Char('\n') + _controller->getMapTypeName());
    levelButton(QStringLiteral("buildingLevel"))
        ->setText(QStringLiteral("%1 %2").arg(_controller->buildings.size()).arg(texts.building()));
    levelButton(QStringLiteral("cityLevel"))
        ->setText(QStringLiteral("%1 %2").arg(_controller->cities.size()).arg(texts.cities()));
    levelButton(QStringLiteral("countryLevel"))
        ->setText(QStringLiteral("%1 %2").arg(_controller->countries.size()).arg(texts.countries()));
}

void BuildingMapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!_overlay)
        return;
    _overlay->setGeometry(0, 0, width(), 56);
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

BuildingMapPage::BuildingMapPage(QWidget *parent)
    : MenuPageScaffold(QString(), parent), _controller(core::Registry::findShared<BuildingMapController>()),
      _view(new BuildingMapView(_controller))
{
    setObjectName(QStringLiteral("BuildingMapPage"));
    connect(_controller.get(), &BuildingMapController::buildingInfoRequested, this,
            [](const Building &building) { building_info::showBuildingInfo(building); });
    connect(_controller.get(), &BuildingMapController::buildingChoiceRequested, this,
            [this](const std::vector<Building> &matches) {
                QPointer<BuildingMapController> controller(_controller.get());
                QCoro::connect(chooseBuilding(matches), this, [controller](std::optional<Building> chosen) {
                    if (controller && chosen)
                        controller->selectBuilding(*chosen);
                });
            });
    // The map covers the whole page on mobile platforms; elsewhere the app
    // bar holds the drawer's button.
    if (platform::isMobile())
        findChild<QWidget *>(QStringLiteral("appBar"))->hide();
    setBody(_view);
}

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
    setDrawerShown(!(platform::isMobile() && width() > height()));
}

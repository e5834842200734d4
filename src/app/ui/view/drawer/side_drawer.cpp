#include "app/ui/view/drawer/side_drawer.h"

#include "app/controller/drawer/my_drawer_controller.h"
#include "app/controller/userauth/user_controller.h"
#include "app/core/registry.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/navigator.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/drawer/user_profile.h"
#include "app/ui/widget/count_badge.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/network_image_loader.h"
#include "app/ui/widget/three_dot_animation.h"
#include "platform/accessible_role.h"
#include "platform/platform.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace {

constexpr int kActionInset = 15;
constexpr int kActionGap = 10;
constexpr int kLogoInset = 25;
// Below this height the blocks under the tree close up, so that the tree
// keeps rows to show (a small screen, a large scale factor).
constexpr int kRoomyHeight = 600;
constexpr int kTightInset = 4;
constexpr int kTightGap = 0;
constexpr qreal kLogoHeightShare = 0.03;
constexpr int kStarRadius = 9;
constexpr int kTreeIndent = 16;
// A name of the tree (the server's) takes at most this many lines; a
// favourite's row, of a fixed height, one.
constexpr int kMostLines = 3;
// How deep a row lies in the tree: 0 for a section's heading.
constexpr char kDepth[] = "treeDepth";

struct Colours {
    QColor accent;
    QColor outline;
    QColor inverseSurface;
    QColor background;
    QColor text;
    bool dark = false;
};

Colours coloursFor(const QWidget *widget)
{
    Colours colours;
    const QPalette palette = widget->palette();
    colours.background = palette.color(QPalette::Window);
    colours.text = palette.color(QPalette::WindowText);
    colours.dark = colours.background.lightness() < 128;
    if (core::Locator::isRegistered<MyTheme>()) {
        const apptheme::AppTheme theme = apptheme::activeTheme();
        // Selected rows are text in the accent: a shade that reads on the drawer.
        colours.accent = apptheme::readableOn(theme.iconColor, {colours.background});
        colours.outline = theme.scheme.outline;
        colours.inverseSurface = theme.scheme.inverseSurface;
    } else {
        colours.accent = palette.color(QPalette::Highlight);
        colours.outline = palette.color(QPalette::PlaceholderText);
        colours.inverseSurface = palette.color(QPalette::WindowText);
    }
    return colours;
}

// The height of the window the drawer opens in (the screen on a phone).
qreal screenHeight()
{
    if (core::Registry::isRegistered<navigation::Navigator>())
        if (QWidget *window = core::Registry::find<navigation::Navigator>().stack()->window())
            if (window->height() > 0)
                return window->height();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().height();
    return 720;
}

bool mobileLandscape()
{
    if (!platform::isMobile())
        return false;
    if (core::Registry::isRegistered<navigation::Navigator>())
        if (QWidget *window = core::Registry::find<navigation::Navigator>().stack()->window())
            return window->width() > window->height();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->availableGeometry().width() > screen->availableGeometry().height();
}

// A star in a small circle: filled in the inverse-surface colour for a favourite.
QIcon starIcon(bool favourite, const Colours &colours)
{
    const int side = 2 * kStarRadius;
    QPixmap pixmap(QSize(side, side) * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.outline, 0.8));
    painter.setBrush(favourite ? colours.inverseSurface : colours.background);
    painter.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
    const QColor starColour = favourite ? colours.background : colours.outline;
    painter.drawPixmap(QRect(3, 3, 12, 12), materialPixmap(MaterialGlyph::star, starColour, 12, 2.0));
    return QIcon(pixmap);
}

// The name of the widget inside part that holds its window's focus, or
// nothing. The window's, not the application's: the window keeps it while
// another has the keyboard, and gives it back when it takes the keyboard again.
QString focusedNameIn(const QWidget *part)
{
    const QWidget *focus = part ? part->window()->focusWidget() : nullptr;
    return focus && part && part->isAncestorOf(focus) ? focus->objectName() : QString();
}

// The focus to the widget of that name inside part, where there is one.
void focusNamesake(const QWidget *part, const QString &name)
{
    if (QWidget *again = name.isEmpty() ? nullptr : part->findChild<QWidget *>(name))
        again->setFocus(Qt::OtherFocusReason);
}

// A row of the tree as a screen reader reads it: a tree item, and for a
// branch whether it is open.
void readAsBranch(DrawerRow *row, bool open)
{
    accessible_role::set(row, QAccessible::TreeItem);
    accessible_role::setExpanded(row, open);
}

void readAsLeaf(DrawerRow *row)
{
    accessible_role::set(row, QAccessible::TreeItem);
}

drawer_page_table::ListTitles listTitles(const QWidget *widget)
{
    const AppLocalizations &texts = localizedTexts(widget);
    return {texts.dashboard(), texts.frame(), texts.slide()};
}

} // namespace

SideDrawer::SideDrawer(QWidget *parent)
    : QWidget(parent), _user(core::Registry::findShared<UserController>()),
      _controller(core::Registry::findShared<MyDrawerController>())
{
    setObjectName(QStringLiteral("sideDrawer"));
    setAutoFillBackground(true);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    _controller->setUnViewedCount();
    build();
    connect(_user.get(), &BaseController::busyChanged, this, &SideDrawer::showBusy);
    // Queued: a tap's own row may be the one that changes.
    connect(_controller.get(), &MyDrawerController::treeChanged, this, &SideDrawer::rebuildTree,
            Qt::QueuedConnection);
    connect(_controller.get(), &MyDrawerController::unViewedCountChanged, this, &SideDrawer::showBadge);
    connect(_controller.get(), &MyDrawerController::logoUrlChanged, this, &SideDrawer::showLogo);
}

void SideDrawer::build()
{
    // The focus on one of the old parts goes to its namesake among the new.
    const QString focused = focusedNameIn(_content);
    // The old parts leave the drawer at once (lookups by name see only the
    // new ones) and are deleted once the current event is over.
    for (QWidget *old : {static_cast<QWidget *>(_content), static_cast<QWidget *>(_busy)}) {
        if (!old)
            continue;
        _layout->removeWidget(old);
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    _badge = nullptr;
    _tree = nullptr;
    _logo = nullptr;
    _logoPicture = nullptr;
    _profile = nullptr;
    _treeOnly = mobileLandscape();

    _busy = new QProgressBar;
    _busy->setObjectName(QStringLiteral("busyBar"));
    _busy->setRange(0, 0);
    _busy->setTextVisible(false);
    _busy->setFixedHeight(4);
    _layout->addWidget(_busy);

    // A short drawer (a small screen, a large scale factor) scrolls as a
    // whole: the tree gets its height, not what the parts around it leave.
    _scrollsWhole = !_treeOnly && drawerHeight() < kRoomyHeight;
    _content = new QWidget;
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *scrolled = new QWidget;
    scrolled->setObjectName(QStringLiteral("drawerScrolled"));
    _scrolledColumn = new QVBoxLayout(scrolled);
    _scrolledColumn->setContentsMargins(0, 0, 0, 0);
    _scrolledColumn->setSpacing(0);
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("drawerTree"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Its rows are the stops, each brought into view as it takes the focus;
    // the area itself would be one showing nothing.
    _scroll->setFocusPolicy(Qt::NoFocus);
    QVBoxLayout *around = _scrollsWhole ? _scrolledColumn : column;
    if (!_treeOnly) {
        _profile = new UserProfile(screenHeight(), _user);
        around->addWidget(_profile);
    }
    if (_scrollsWhole)
        column->addWidget(_scroll, 1);
    _tree = buildTree();
    _scrolledColumn->addWidget(_tree, 1);
    _scroll->setWidget(scrolled);
    if (!_scrollsWhole)
        column->addWidget(_scroll, 1);
    if (!_treeOnly) {
        around->addWidget(buildActions());
        around->addWidget(buildLogo());
    }
    _layout->addWidget(_content, 1);
    fitSpacing();
    showBusy();
    showBadge();
    showLogo();
    focusNamesake(_content, focused);
}

void SideDrawer::fitSpacing()
{
    const bool roomy = height() >= kRoomyHeight;
    if (auto *actions = findChild<QWidget *>(QStringLiteral("drawerActions")); actions && actions->layout()) {
        const int inset = roomy ? kActionInset : kTightInset;
        actions->layout()->setContentsMargins(inset, inset, inset, inset);
        actions->layout()->setSpacing(roomy ? kActionGap : kTightGap);
    }
    if (_logo && _logo->layout()) {
        const int inset = roomy ? kLogoInset : kTightInset;
        _logo->layout()->setContentsMargins(inset, inset, inset, inset);
    }
}

void SideDrawer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitSpacing();
    // Grown or shrunk past the height where it scrolls as a whole: built so.
    if (!_treeOnly && (drawerHeight() < kRoomyHeight) != _scrollsWhole)
        QTimer::singleShot(0, this, &SideDrawer::build);
}

int SideDrawer::drawerHeight() const
{
    // Before it is placed, the window's: the drawer is as tall as the page.
    return height() > 0 ? height() : qRound(screenHeight());
}

void SideDrawer::rebuildTree()
{
    if (!_scroll)
        return;
    const int position = _scroll->verticalScrollBar()->value();
    // A row acted on by keyboard keeps the focus in the tree built anew, so
    // the user goes on from where they were.
    const QString focused = focusedNameIn(_scroll->widget());
    // The old rows leave the drawer at once: lookups by name see only the new ones.
    QWidget *tree = buildTree();
    delete _scrolledColumn->replaceWidget(_tree, tree);
    _tree->hide();
    _tree->setParent(nullptr);
    _tree->deleteLater();
    _tree = tree;
    // The rows shown and laid out now, and the scroll area's range set for
    // them, so that what follows sees where they are.
    if (_scroll->isVisible()) {
        _tree->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    _scroll->verticalScrollBar()->setValue(position);
    focusNamesake(_tree, focused);
    if (const QString opened = std::exchange(_opened, QString()); !opened.isEmpty())
        revealBranch(opened);
}

void SideDrawer::revealBranch(const QString &rowName)
{
    // The rows of the tree in order; those after the opened one that lie
    // deeper than it are its branch.
    QList<DrawerRow *> rows;
    for (int i = 0; i < _tree->layout()->count(); ++i)
        if (auto *row = qobject_cast<DrawerRow *>(_tree->layout()->itemAt(i)->widget()))
            rows << row;
    const qsizetype at = std::find_if(rows.cbegin(), rows.cend(),
                                      [&](const DrawerRow *row) { return row->objectName() == rowName; }) -
                         rows.cbegin();
    if (at >= rows.size())
        return;
    const int depth = rows.at(at)->property(kDepth).toInt();
    DrawerRow *last = rows.at(at);
    for (qsizetype i = at + 1; i < rows.size() && rows.at(i)->property(kDepth).toInt() > depth; ++i)
        last = rows.at(i);
    // The last row of the branch in view, then the opened row itself: a
    // branch taller than the view shows from its top.
    _scroll->ensureWidgetVisible(last, 0, 0);
    _scroll->ensureWidgetVisible(rows.at(at), 0, 0);
}

QWidget *SideDrawer::buildTree()
{
    const Colours colours = coloursFor(this);
    const AppLocalizations &texts = localizedTexts(this);
    auto *tree = new QWidget;
    tree->setObjectName(QStringLiteral("treeContent"));
    auto *column = new QVBoxLayout(tree);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);

    const auto favourites = _controller->favourites();
    auto *favouritesHeader = new DrawerRow(texts.yourFavorites() + QStringLiteral(" (") +
                                           QString::number(favourites.size()) + QStringLiteral(")"));
    favouritesHeader->setObjectName(QStringLiteral("favouritesHeader"));
    favouritesHeader->setIcon(materialPixmap(MaterialGlyph::star, colours.text, 15, 2.0));
    favouritesHeader->setTextStyle(14, true, colours.text);
    favouritesHeader->setProperty(kDepth, 0);
    readAsBranch(favouritesHeader, _favouritesOpen);
    connect(favouritesHeader, &DrawerRow::clicked, this, [this] {
        _favouritesOpen = !_favouritesOpen;
        if (_favouritesOpen)
            _opened = QStringLiteral("favouritesHeader");
        QTimer::singleShot(0, this, &SideDrawer::rebuildTree);
    });
    column->addWidget(favouritesHeader);
    if (_favouritesOpen) {
        int position = 0;
        for (const auto &group : favourites) {
            auto *row = new DrawerRow(_controller->getGroupTitle(*group));
            row->setObjectName(QStringLiteral("favourite_%1").arg(group->groupId));
            row->setFixedHeight(kFavouriteRowHeight);
            row->setMaximumLines(1);
            row->setIndent(kTreeIndent);
            row->iconLabel()->setText(QString::number(++position) + QLatin1Char('.'));
            // Read with its place in the list, as it shows: the same group's
            // row in the tree reads by its title alone.
            row->setAccessibleName(row->iconLabel()->text() + QLatin1Char(' ') + row->text());
            QFont small = row->iconLabel()->font();
            small.setPixelSize(11);
            row->iconLabel()->setFont(small);
            row->iconLabel()->show();
            row->setTextStyle(11, false, group->isSelected ? colours.accent : colours.text);
            row->setProperty(kDepth, 1);
            readAsLeaf(row);
            connect(row, &DrawerRow::clicked, this,
                    [this, group] { _controller->navigationSelected(*group, listTitles(this)); });
            column->addWidget(row);
        }
    }

    auto *modulesHeader = new DrawerRow(texts.modules());
    modulesHeader->setObjectName(QStringLiteral("modulesHeader"));
    modulesHeader->setIcon(materialPixmap(MaterialGlyph::viewModule, colours.text, 15, 2.0));
    modulesHeader->setTextStyle(12, true, colours.text);
    modulesHeader->setProperty(kDepth, 0);
    readAsBranch(modulesHeader, _modulesOpen);
    connect(modulesHeader, &DrawerRow::clicked, this, [this] {
        _modulesOpen = !_modulesOpen;
        if (_modulesOpen)
            _opened = QStringLiteral("modulesHeader");
        QTimer::singleShot(0, this, &SideDrawer::rebuildTree);
    });
    column->addWidget(modulesHeader);

    const auto arrow = [&](bool collapsed) {
        return materialPixmap(collapsed ? MaterialGlyph::keyboardArrowDown : MaterialGlyph::keyboardArrowUp,
                              colours.outline, 14, 2.0);
    };
    if (_modulesOpen) {
        const auto &modules = _controller->modules();
        const auto &containers = _controller->containers();
        const auto &groups = _controller->groups();
        for (int m = 0; m < static_cast<int>(modules.size()); ++m) {
            const auto &module = modules[m];
            auto *moduleRow = new DrawerRow(module->name);
            moduleRow->setObjectName(QStringLiteral("module_%1").arg(module->id));
            moduleRow->setIndent(kTreeIndent / 2);
            moduleRow->setIcon(arrow(module->isHide));
            moduleRow->setToolTip(module->isHide ? texts.expandMenu() : texts.collapseMenu());
            moduleRow->setTextStyle(12, !module->isSelected,
                                    module->isSelected ? colours.accent : colours.outline);
            moduleRow->setProperty(kDepth, 1);
            moduleRow->setMaximumLines(kMostLines);
            readAsBranch(moduleRow, !module->isHide);
            connect(moduleRow, &DrawerRow::clicked, this, [this, m, name = moduleRow->objectName()] {
                if (_controller->modules()[m]->isHide)
                    _opened = name;
                _controller->makeModuleHide(m);
            });
            column->addWidget(moduleRow);
            if (module->isHide)
                continue;
            for (int c = 0; c < static_cast<int>(containers.size()); ++c) {
                const auto &container = containers[c];
                if (container->moduleId != module->id)
                    continue;
                auto *containerRow = new DrawerRow(container->title);
                containerRow->setObjectName(QStringLiteral("container_%1").arg(container->containerId));
                containerRow->setIndent(kTreeIndent * 3 / 2);
                containerRow->setIcon(arrow(container->isHide));
                containerRow->setToolTip(container->isHide ? texts.expandMenu() : texts.collapseMenu());
                containerRow->setTextStyle(12, false, colours.outline);
                containerRow->setProperty(kDepth, 2);
                containerRow->setMaximumLines(kMostLines);
                readAsBranch(containerRow, !container->isHide);
                connect(containerRow, &DrawerRow::clicked, this,
                        [this, c, name = containerRow->objectName()] {
                            if (_controller->containers()[c]->isHide)
                                _opened = name;
                            _controller->makeContainerHide(c);
                        });
                column->addWidget(containerRow);
                if (container->isHide)
                    continue;
                for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
                    const auto &group = groups[g];
                    if (group->containerId != container->containerId)
                        continue;
                    auto *groupRow = new DrawerRow(_controller->getGroupTitle(*group));
                    groupRow->setObjectName(QStringLiteral("group_%1").arg(group->groupId));
                    groupRow->setTextStyle(12, false, group->isSelected ? colours.accent : colours.text);
                    groupRow->setProperty(kDepth, 3);
                    groupRow->setMaximumLines(kMostLines);
                    readAsLeaf(groupRow);
                    auto *star = new QToolButton;
                    star->setObjectName(QStringLiteral("star_%1").arg(group->groupId));
                    star->setAutoRaise(true);
                    star->setFixedSize(2 * kStarRadius + 4, 2 * kStarRadius + 4);
                    star->setIconSize(QSize(2 * kStarRadius, 2 * kStarRadius));
                    star->setIcon(starIcon(group->isFavourite, colours));
                    // The server's words, as the web client shows them.
                    star->setToolTip(group->isFavourite ? QStringLiteral("Make it disfavor")
                                                        : QStringLiteral("Make it favorite"));
                    // Every star's tooltip reads alike: a screen reader names
                    // it by its group, and says whether the group is a favourite.
                    star->setAccessibleName(
                        texts.makeGroupFavorite().arg(_controller->getGroupTitle(*group)));
                    accessible_role::set(star, QAccessible::CheckBox);
                    accessible_role::setChecked(star, group->isFavourite);
                    // A click leaves the focus on the star, as Space does.
                    star->setFocusPolicy(Qt::StrongFocus);
                    star->installEventFilter(this); // Return presses it as Space does
                    connect(star, &QToolButton::clicked, this, [this, g] {
                        _controller->makeFavourite(g, static_cast<int>(_controller->favourites().size()));
                    });
                    groupRow->addLeading(star);
                    groupRow->setIndent(kTreeIndent * 2);
                    const QString path = MyDrawerController::pathTitle(container->title, group->title);
                    const int moduleId = module->id;
                    const int containerId = container->containerId;
                    const int groupId = group->groupId;
                    connect(groupRow, &DrawerRow::clicked, this,
                            [=, this] { tapGroup(moduleId, containerId, groupId, path, group->isSelected); });
                    column->addWidget(groupRow);
                }
            }
        }
    }
    column->addStretch(1);
    return tree;
}

void SideDrawer::tapGroup(int moduleId, int containerId, int groupId, const QString &path, bool selected)
{
    if (selected) {
        // The page is already shown: only the drawer closes.
        hide();
        return;
    }
    _controller->navigation(moduleId, containerId, groupId, path, listTitles(this));
}

QWidget *SideDrawer::buildActions()
{
    const Colours colours = coloursFor(this);
    const AppLocalizations &texts = localizedTexts(this);
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("drawerActions"));
    block->setAutoFillBackground(true);
    block->setBackgroundRole(QPalette::Window);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(kActionInset, kActionInset, kActionInset, kActionInset);
    column->setSpacing(kActionGap);

    const auto entry = [&](const char *name, char16_t glyph, const QString &text, const QString &tooltip) {
        auto *row = new DrawerRow(text);
        row->setObjectName(QString::fromLatin1(name));
        row->setToolTip(tooltip);
        row->setIcon(materialPixmap(glyph, colours.text, 24, 2.0));
        row->setTextStyle(14, false, colours.text);
        column->addWidget(row);
        return row;
    };

    DrawerRow *notifications = entry("notificationsEntry", MaterialGlyph::notificationsNone,
                                     texts.notifications(), texts.goToNotificationPage());
    // On the row rather than inside the 24-pixel bell, so that a count of
    // two or three digits is not cut.
    _badge = new QLabel(notifications);
    notifications->iconLabel()->installEventFilter(this);
    _badge->setObjectName(QStringLiteral("notificationBadge"));
    QFont badgeFont = _badge->font();
    badgeFont.setPixelSize(10);
    _badge->setFont(badgeFont);
    _badge->setAlignment(Qt::AlignCenter);
    _badge->setStyleSheet(
        QStringLiteral("background-color: #E53935; color: white; border-radius: 7px; padding: 0px 3px;"));
    connect(notifications, &DrawerRow::clicked, this, [controller = std::weak_ptr(_controller)] {
        // The centre closes with true once entries may have been opened or deleted.
        core::Registry::find<navigation::Navigator>().push(
            buildMenuPage(MenuPage::of(MenuPage::Kind::notifications)), [controller](const QVariant &result) {
                if (auto drawer = controller.lock(); drawer && result.toBool())
                    drawer->setUnViewedCount();
            });
    });

    DrawerRow *settings =
        entry("settingsEntry", MaterialGlyph::settings, texts.settings(), texts.goToSettings());
    connect(settings, &DrawerRow::clicked, this,
            [] { pushMenuPage(MenuPage::of(MenuPage::Kind::settings)); });

    DrawerRow *features = entry("featuresEntry", MaterialGlyph::helpOutline, texts.brevaloFeatures(),
                                texts.exploreMoreFeaturesAboutThisApp());
    connect(features, &DrawerRow::clicked, this,
            [] { pushMenuPage(MenuPage::of(MenuPage::Kind::features)); });

    DrawerRow *logout =
        entry("logoutEntry", MaterialGlyph::exitToApp, texts.logout(), texts.terminateAConnection());
    connect(logout, &DrawerRow::clicked, this, [this] { _user->logout(); });
    return block;
}

QWidget *SideDrawer::buildLogo()
{
    _logo = new QWidget;
    _logo->setObjectName(QStringLiteral("logoBlock"));
    auto *layout = new QVBoxLayout(_logo);
    layout->setContentsMargins(kLogoInset, kLogoInset, kLogoInset, kLogoInset);
    auto *busy = new ThreeDotAnimation;
    busy->setObjectName(QStringLiteral("logoLoading"));
    layout->addWidget(busy, 0, Qt::AlignCenter);
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("customerLogo"));
    button->setAutoRaise(true);
    button->setToolTip(localizedTexts(this).visitUs());
    auto *shadow = new QGraphicsDropShadowEffect(button);
    shadow->setOffset(0, 3);
    shadow->setBlurRadius(6);
    shadow->setColor(coloursFor(this).dark ? Qt::black : Qt::white);
    button->setGraphicsEffect(shadow);
    connect(button, &QToolButton::clicked, this, [this] { _controller->openCustomerSite(); });
    layout->addWidget(button, 0, Qt::AlignCenter);
    return _logo;
}

void SideDrawer::showLogo()
{
    if (!_logo)
        return;
    auto *busy = _logo->findChild<ThreeDotAnimation *>(QStringLiteral("logoLoading"));
    auto *button = _logo->findChild<QToolButton *>(QStringLiteral("customerLogo"));
    const QString address = _controller->logoUrl();
    busy->setVisible(address.isEmpty());
    button->setVisible(!address.isEmpty());
    if (address.isEmpty())
        return;
    const int height = qMax(16, qRound(screenHeight() * kLogoHeightShare));
    button->setIconSize(QSize(height, height));
    button->setIcon(materialIcon(MaterialGlyph::errorOutline, coloursFor(this).text, height));
    // Decoded no higher than it is drawn, at the screen's ratio.
    const NetworkImageLoader::Box box{0, qCeil(height * button->devicePixelRatioF())};
    NetworkImageLoader::fetch(QUrl(address), box, button, [button, height](const QImage &image) {
        if (image.isNull())
            return;
        const QImage scaled = image.scaledToHeight(height, Qt::SmoothTransformation);
        button->setIconSize(scaled.size());
        button->setIcon(QIcon(QPixmap::fromImage(scaled)));
        button->setProperty("loaded", true);
    });
}

void SideDrawer::showBadge()
{
    if (!_badge)
        return;
    const int count = _controller->unViewedCount();
    _badge->setText(CountBadge::textFor(count));
    _badge->adjustSize();
    _badge->resize(qMax(14, _badge->width()), 14);
    placeBadge();
    _badge->setVisible(count != 0);
}

void SideDrawer::placeBadge()
{
    if (!_badge)
        return;
    // Over the bell's upper end corner, growing away from the bell's centre.
    const auto *row = static_cast<DrawerRow *>(_badge->parentWidget());
    const QLabel *icon = row->iconLabel();
    const QRect bell(icon->mapTo(row, QPoint(0, 0)), icon->size());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? bell.left() + bell.width() / 2 - _badge->width() : bell.left() + bell.width() / 2;
    _badge->move(x, qMax(0, bell.top() - 4));
    _badge->raise();
}

bool SideDrawer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->objectName().startsWith(QLatin1String("star_"))) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QToolButton *>(watched)->click();
            return true;
        }
    }
    if (_badge && watched != _badge && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeBadge();
    return QWidget::eventFilter(watched, event);
}

void SideDrawer::showBusy()
{
    const bool busy = _user->isBusy();
    _busy->setVisible(busy);
    _content->setVisible(!busy);
}

bool SideDrawer::isBusyShown() const
{
    return _busy && !_busy->isHidden();
}

DrawerRow *SideDrawer::row(const QString &name) const
{
    return findChild<DrawerRow *>(name);
}

QToolButton *SideDrawer::starButton(int groupId) const
{
    return findChild<QToolButton *>(QStringLiteral("star_%1").arg(groupId));
}

void SideDrawer::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange)
        QTimer::singleShot(0, this, &SideDrawer::build);
}

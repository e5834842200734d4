#include "app/ui/view/notification/notification_view.h"

#include "app/core/registry.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/notification/notification_tab_header.h"
#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/choice_dialog.h"
#include "app/ui/widget/count_badge.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/spinning_icon_button.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// The frame (app bar, tabs), the selection and the actions on entries; the
// tabs' lists are built in notification_view_tabs.cpp, the card of an entry
// in notification_view_card.cpp.

namespace {

using notification_grouping::Section;

constexpr char16_t kBrowseGallery = 0xebd1;
constexpr char16_t kInsertChartOutlined = 0xe26a;

} // namespace

NotificationView::NotificationView(int initialType, QVariantMap arguments, QWidget *parent)
    : QWidget(parent), _initialType(initialType), _arguments(std::move(arguments)),
      _controller(core::Registry::findShared<NotificationController>())
{
    setObjectName(QStringLiteral("notificationView"));
    buildFrame();
    _controller->notificationList.watch(this, [this](const auto &) { rebuild(); });
    _controller->status.watch(this, [this](const auto &) { rebuild(); });
    // A rebuild under way builds the tab anyway.
    _controller->openedAlertId.watch(this, [this](qint64) {
        if (!_rebuilding && !_rebuildHeld && !_rebuildOnShow)
            rebuildTab(1);
    });
    _controller->openedReportId.watch(this, [this](qint64) {
        if (!_rebuilding && !_rebuildHeld && !_rebuildOnShow)
            rebuildTab(2);
    });
    connect(_controller.get(), &BaseController::syncingChanged, this,
            [this](bool syncing) { _sync->setSpinning(syncing); });
    _sync->setSpinning(_controller->isSyncing());
    rebuild();
}

void NotificationView::setClock(Clock clock)
{
    _clock = std::move(clock);
    rebuild();
}

QDateTime NotificationView::now() const
{
    return _clock ? _clock() : QDateTime::currentDateTime();
}

void NotificationView::buildFrame()
{
    const AppLocalizations &texts = localizedTexts(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("notificationAppBar"));
    auto *bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(4, 4, 8, 4);
    _back = appBarButton(QStringLiteral("backButton"), MaterialGlyph::arrowBack, &AppLocalizations::back);
    connect(_back, &QToolButton::clicked, this, &NotificationView::back);
    _title = new QLabel(texts.notifications());
    _title->setObjectName(QStringLiteral("notificationTitle"));
    QFont titleFont = _title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    _title->setFont(titleFont);

    _selectionBar = new NotificationSelectionBar(texts.selectAll());
    connect(_selectionBar, &NotificationSelectionBar::selectAllClicked, this,
            &NotificationView::setSelectAll);
    connect(_selectionBar, &NotificationSelectionBar::deleteClicked, this,
            &NotificationView::confirmDeletion);

    _sync = new SpinningIconButton(MaterialGlyph::sync);
    _sync->setObjectName(QStringLiteral("syncButton"));
    _sync->setToolTip(texts.syncAllNotifications());
    connect(_sync, &QToolButton::clicked, this,
            [this] { QCoro::connect(_controller->syncNotifications(), this, [] {}); });

    bar->addWidget(_back);
    bar->addWidget(_title, 1);
    bar->addWidget(_selectionBar);
    bar->addWidget(_sync);
    layout->addWidget(appBar);

    auto *tabs = new QWidget;
    tabs->setObjectName(QStringLiteral("notificationTabs"));
    auto *tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(0);
    for (int type : {1, 2}) {
        auto *tab = new NotificationTabHeader(
            type == 1 ? texts.alerts() : texts.reports(), type == 1 ? kBrowseGallery : kInsertChartOutlined,
            type == 1 ? QStringLiteral("alertsBadge") : QStringLiteral("reportsBadge"),
            [this, type] { showType(type); });
        tab->setObjectName(type == 1 ? QStringLiteral("alertsTab") : QStringLiteral("reportsTab"));
        connect(tab, &NotificationTabHeader::stepped, this, [this](int step) { stepTab(step, false); });
        tabRow->addWidget(tab, 1);
        _tabHeaders.insert(type, tab);
        _tabBadges.insert(type, tab->badge());
    }
    layout->addWidget(tabs);

    _pages = new QStackedWidget;
    for (int type : {1, 2}) {
        auto *page = new QWidget;
        page->setObjectName(type == 1 ? QStringLiteral("alertsPage") : QStringLiteral("reportsPage"));
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        _tabLayouts.insert(type, pageLayout);
        _pages->addWidget(page);
    }
    layout->addWidget(_pages, 1);
    showType(_initialType == 1 ? 1 : 2);
    addShortcuts();
}

void NotificationView::addShortcuts()
{
    const auto switchKeys = [this](const QList<QKeySequence> &keys, int step) {
        auto *shortcut = new QShortcut(this);
        shortcut->setKeys(keys);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] { stepTab(step, true); });
    };
    switchKeys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    // Shift+Tab comes as Backtab from most keyboards, as Tab with Shift from others.
    switchKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
               -1);
    // Only in selection mode: otherwise Escape is the way back, as everywhere.
    _leaveSelection = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    _leaveSelection->setContext(Qt::WidgetWithChildrenShortcut);
    _leaveSelection->setEnabled(false);
    connect(_leaveSelection, &QShortcut::activated, this, &NotificationView::leaveSelectionMode);
}

void NotificationView::stepTab(int step, bool wrap)
{
    int index = _pages->currentIndex() + step;
    if (wrap)
        index = (index % 2 + 2) % 2;
    if (index < 0 || index > 1 || index == _pages->currentIndex())
        return;
    // The focus on a tab, or in the page that goes, goes to the tab chosen;
    // anywhere else (the back arrow, sync) it stays.
    const QWidget *focus = QApplication::focusWidget();
    const bool onTabs =
        focus && (_pages->isAncestorOf(focus) ||
                  std::any_of(_tabHeaders.cbegin(), _tabHeaders.cend(),
                              [focus](const NotificationTabHeader *tab) { return tab == focus; }));
    const int type = index == 0 ? 1 : 2;
    showType(type);
    if (onTabs)
        _tabHeaders.value(type)->setFocus(Qt::OtherFocusReason);
}

int NotificationView::currentType() const
{
    return _pages->currentIndex() == 0 ? 1 : 2;
}

void NotificationView::showType(int notificationType)
{
    // The focus in the page that goes (a tab clicked while a tile has it)
    // goes to the tab chosen, not to the new page itself.
    const QWidget *focus = window()->focusWidget();
    const bool inPage = focus && _pages->currentWidget()->isAncestorOf(focus);
    _pages->setCurrentIndex(notificationType == 1 ? 0 : 1);
    for (int type : {1, 2})
        _tabHeaders.value(type)->setCurrent(type == notificationType);
    if (_tabsToBuild.contains(currentType()))
        rebuildTab(currentType());
    listShownTab(currentType());
    if (inPage)
        _tabHeaders.value(currentType())->setFocus(Qt::OtherFocusReason);
}

void NotificationView::listShownTab(int type)
{
    // Only a tab the user has in front of them lists its entries: Select All
    // must not reach entries of a tab never opened.
    if (type != currentType() || _controller->status() != NotificationController::Status::success)
        return;
    // The tab's ids are added at once, so the set grows once for all of them.
    // Read in place: a copy of the sections would copy every entry's handle.
    const auto found = std::as_const(_sections).constFind(type);
    if (found == _sections.cend())
        return;
    const std::vector<Section> &sections = *found;
    qsizetype count = 0;
    for (const Section &section : sections)
        count += qsizetype(section.entries.size());
    QStringList ids;
    ids.reserve(count);
    for (const Section &section : sections)
        for (const Entry &entry : section.entries)
            ids << entry->messageId;
    _listed.add(ids);
}

CountBadge *NotificationView::tabBadge(int notificationType) const
{
    return _tabBadges.value(notificationType);
}

void NotificationView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!_isWideLayout && width() >= kWideLayoutWidth) {
        _isWideLayout = true;
        rebuild();
    }
}

void NotificationView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
        const AppLocalizations &texts = localizedTexts(this);
        _title->setText(texts.notifications());
        _back->setToolTip(texts.back());
        _selectionBar->setSelectAllText(texts.selectAll());
        _sync->setToolTip(texts.syncAllNotifications());
        _tabHeaders.value(1)->setText(texts.alerts());
        _tabHeaders.value(2)->setText(texts.reports());
        rebuild();
    }
}

void NotificationView::rebuildOnceAfter(const std::function<void()> &change)
{
    _rebuildHeld = true;
    change();
    _rebuildHeld = false;
    rebuild();
}

void NotificationView::rebuild()
{
    if (_rebuildHeld)
        return; // the change under way rebuilds once it is done
    // Built when shown, at the width it is shown at: a list of thousands of
    // entries is built once on the way to the screen (not narrow, then wide),
    // and not at all while another page covers it.
    if (!isVisible()) {
        _rebuildOnShow = true;
        // What a build of the narrow layout hands over is handed over all the same.
        if (!_isWideLayout)
            watchFocus();
        return;
    }
    if (width() >= kWideLayoutWidth)
        _isWideLayout = true; // once wide, always wide
    updateAppBar();
    updateTabBadges();
    _rebuilding = true;
    if (_isWideLayout)
        keepOpenedListed();
    rebuildTab(1);
    rebuildTab(2);
    _rebuilding = false;
    if (!_isWideLayout)
        watchFocus();
}

bool NotificationView::listsServerId(int type, qint64 serverId) const
{
    const QString source = notification_grouping::sourceIdOf(_selectedUserType);
    for (const Entry &entry : _controller->notificationList())
        if (NotificationController::typeOf(*entry) == type && entry->facts().sourceId == source &&
            NotificationController::serverIdOf(*entry) == serverId)
            return true;
    return false;
}

void NotificationView::keepOpenedListed()
{
    // The card beside a tab's list shows an entry that list shows: an opened
    // entry of the other source (or one gone) gives way to the tab's newest
    // entry of the chosen source. None opened (after a swipe) stays none; a
    // list with no entry leaves the choice for when it has some again.
    if (_controller->status() != NotificationController::Status::success)
        return;
    // One pass for both tabs: each tab's first listed id, and whether its
    // opened one is listed at all.
    const QString source = notification_grouping::sourceIdOf(_selectedUserType);
    const qint64 opened[2] = {_controller->openedId(1), _controller->openedId(2)};
    std::optional<qint64> first[2];
    bool openedListed[2] = {false, false};
    for (const Entry &entry : _controller->notificationList()) {
        const std::optional<qint64> type = NotificationController::typeOf(*entry);
        if ((type != 1 && type != 2) || entry->facts().sourceId != source)
            continue;
        const std::optional<qint64> id = NotificationController::serverIdOf(*entry);
        if (!id)
            continue;
        const int tab = int(*type) - 1;
        if (!first[tab])
            first[tab] = *id;
        if (*id == opened[tab])
            openedListed[tab] = true;
    }
    for (int type : {1, 2})
        if (opened[type - 1] != 0 && first[type - 1] && !openedListed[type - 1])
            (type == 1 ? _controller->openedAlertId : _controller->openedReportId).set(*first[type - 1]);
}

void NotificationView::updateAppBar()
{
    const bool selecting = !_selection.isEmpty();
    _selectionBar->setVisible(selecting);
    _sync->setVisible(!selecting);
    if (_leaveSelection)
        _leaveSelection->setEnabled(selecting);
    _selectionBar->showSelection(_isSelectAll, int(_selection.size()));
}

void NotificationView::updateTabBadges()
{
    // Both tabs' counts in one pass over the entries.
    int unviewed[2] = {0, 0};
    for (const Entry &entry : _controller->notificationList())
        if (!entry->isViewed)
            if (const std::optional<qint64> type = NotificationController::typeOf(*entry);
                type == 1 || type == 2)
                ++unviewed[*type - 1];
    for (int type : {1, 2})
        _tabBadges.value(type)->setCount(unviewed[type - 1]);
}

std::vector<NotificationView::Entry> NotificationView::entriesOf(const QString &section, int type) const
{
    // Both tabs may hold a section of one name ("Older", a device): only the
    // tab's own is meant.
    for (const Section &candidate : _sections.value(type))
        if (candidate.name == section)
            return candidate.entries;
    return {};
}

void NotificationView::selectSection(const QString &section, int type)
{
    QStringList ids;
    for (const Entry &entry : entriesOf(section, type))
        ids << entry->messageId;
    _selection.add(ids);
    selectionChanged();
}

void NotificationView::toggleSection(const QString &section)
{
    _collapsedSections[section] = !_collapsedSections.value(section);
    const QScopedValueRollback<bool> inPlace(_keepCardsInPlace, true);
    rebuild();
}

void NotificationView::selectionChanged()
{
    if (_selection.isEmpty())
        _isSelectAll = false;
    rebuild();
}

void NotificationView::tapped(const Entry &entry, const QString &section, bool piled, int type)
{
    if (piled) {
        if (!_selection.isEmpty())
            selectSection(section, type);
        else
            toggleSection(section);
        return;
    }
    if (!_selection.isEmpty()) {
        _selection.toggle(entry->messageId);
        selectionChanged();
        return;
    }
    openEntry(entry, type);
}

void NotificationView::pressed(const Entry &entry, const QString &section, bool piled, int type)
{
    if (piled) {
        selectSection(section, type);
        return;
    }
    if (!_selection.contains(entry->messageId)) {
        _selection.add({entry->messageId});
        selectionChanged();
    }
}

void NotificationView::openEntry(const Entry &entry, int type)
{
    _controller->readNotification(entry->messageId);
    if (_isWideLayout)
        return; // the panel follows the opened id
    // Back from the entry's page, by keys or a click, its tile has the focus.
    _focusBackTo = entry->messageId;
    openCardPage(createDialog(type));
}

void NotificationView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (std::exchange(_rebuildOnShow, false))
        rebuild();
    // Back from an entry's page, Qt gives the focus to the first stop of
    // the screen, the back arrow, where the next Return would leave (or to
    // where it was before a click): it goes to the entry's tile, once the
    // page has settled.
    if (const QString opened = std::exchange(_focusBackTo, QString()); !opened.isEmpty())
        QTimer::singleShot(0, this, [this, opened] {
            for (NotificationTile *tile : tiles(currentType()))
                if (tile->entry()->messageId == opened && tile->focusPolicy() != Qt::NoFocus) {
                    tile->setFocus(Qt::OtherFocusReason);
                    return;
                }
        });
}

void NotificationView::swiped(const Entry &entry, int type)
{
    keepFocusNear(type, {entry->messageId});
    rebuildOnceAfter([&] {
        _selection.remove({entry->messageId});
        _listed.remove({entry->messageId});
        if (_selection.isEmpty())
            _isSelectAll = false;
        if (const std::optional<qint64> serverId = NotificationController::serverIdOf(*entry))
            QCoro::connect(_controller->deleteAlertNotification(*serverId), this, [] {});
        _controller->deleteNotification(entry->messageId);
        (type == 1 ? _controller->openedAlertId : _controller->openedReportId).set(0);
    });
}

void NotificationView::chooseUserType(NotificationUserType type)
{
    _selectedUserType = type;
    rebuild();
}

void NotificationView::chooseGroupBy(NotificationGroupBy groupBy)
{
    _selectedGroupBy = groupBy;
    rebuild();
}

void NotificationView::setSelectAll(bool checked)
{
    const QStringList &listed = _listed.ids();
    if (checked) {
        // The delete badge counts what DELETE removes: not an entry gone
        // since it was listed (a sync lists every entry again under a new
        // message id), nor one of the source the filter hides now.
        const QString source = notification_grouping::sourceIdOf(_selectedUserType);
        QSet<QString> selectable;
        for (const Entry &entry : _controller->notificationList())
            if (entry->facts().sourceId == source)
                selectable.insert(entry->messageId);
        QStringList ids;
        for (const QString &id : listed)
            if (selectable.contains(id))
                ids << id;
        _selection.add(ids);
    } else {
        _selection.remove(QSet<QString>(listed.begin(), listed.end()));
    }
    _isSelectAll = checked;
    rebuild();
}

void NotificationView::confirmDeletion()
{
    const AppLocalizations &texts = localizedTexts(this);
    auto *icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(materialPixmap(MaterialGlyph::deleteIcon, palette().color(QPalette::WindowText), 56));
    auto *dialog = new ChoiceDialog(icon, true);
    dialog->setObjectName(QStringLiteral("deleteSelectedDialog"));
    auto *message = new QLabel(texts.notificationRemoveConfirmationMsg());
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    dialog->content()->addWidget(message);
    dialog->addChoice(texts.cancel().toUpper(), 0, QStringLiteral("cancelButton"));
    dialog->addChoice(texts.delete_().toUpper(), 1, QStringLiteral("deleteButton"));
    connect(dialog, &QDialog::finished, this, [this](int result) {
        if (result != 1)
            return;
        // The request with every server id first, then one change of the
        // store and the list, and one rebuild of the screen.
        const QStringList chosen = _selection.ids();
        keepFocusNear(currentType(), QSet<QString>(chosen.begin(), chosen.end()));
        rebuildOnceAfter([this] {
            const QStringList selected = _selection.ids();
            _listed.remove(QSet<QString>(selected.begin(), selected.end()));
            _selection.clear();
            _isSelectAll = false;
            _controller->deleteNotifications(selected);
        });
    });
    core::Registry::find<navigation::Navigator>().showDialog(dialog);
}

void NotificationView::leaveSelectionMode()
{
    if (_selection.isEmpty())
        return;
    _selection.clear();
    _isSelectAll = false;
    rebuild();
}

QString NotificationView::focusedEntry(int type) const
{
    // The window's focus, not the application's: a confirmation dialog over
    // the window holds that one while the tile keeps the window's.
    const QWidget *content = _tabContents.value(type);
    const QWidget *focus = window()->focusWidget();
    if (!content || !focus || !content->isAncestorOf(focus))
        return {};
    for (const QWidget *widget = focus; widget && widget != content; widget = widget->parentWidget())
        if (const auto *tile = qobject_cast<const NotificationTile *>(widget))
            return tile->entry()->messageId;
    return {};
}

void NotificationView::keepFocusNear(int type, const QSet<QString> &leaving)
{
    QStringList shown; // in the order of the list
    for (const Section &section : _sections.value(type))
        for (const Entry &entry : section.entries)
            shown << entry->messageId;
    QString focused = focusedEntry(type);
    // No tile has the focus (the selection bar's delete button, which goes
    // with the selection, has it, or the deletion was started with the
    // mouse): the focus goes on from where the first entry deleted stood.
    if (focused.isEmpty()) {
        const auto first = std::find_if(shown.cbegin(), shown.cend(),
                                        [&leaving](const QString &id) { return leaving.contains(id); });
        if (first != shown.cend())
            focused = *first;
    }
    if (focused.isEmpty())
        return;
    const qsizetype at = shown.indexOf(focused);
    if (at < 0)
        return;
    QString target;
    if (!leaving.contains(focused))
        target = focused;
    for (qsizetype i = at + 1; target.isEmpty() && i < shown.size(); ++i)
        if (!leaving.contains(shown.at(i)))
            target = shown.at(i);
    for (qsizetype i = at - 1; target.isEmpty() && i >= 0; --i)
        if (!leaving.contains(shown.at(i)))
            target = shown.at(i);
    // Once the list built again is on screen; the dialog that asked may
    // still hold the application's focus then: the window's comes back to
    // the tile when the window is active again.
    QTimer::singleShot(0, this, [this, type, target] { focusEntry(type, target, kTurnsToShow); });
}

void NotificationView::focusEntry(int type, const QString &messageId, int turnsLeft)
{
    if (type != currentType() || !isVisible())
        return;
    const QWidget *content = _tabContents.value(type);
    const auto *scroll =
        content ? content->findChild<QScrollArea *>(QStringLiteral("sectionScroll")) : nullptr;
    auto *grid = scroll ? qobject_cast<CardGrid *>(scroll->parentWidget()) : nullptr;
    // The list built again shows in a later turn of the event loop.
    if (scroll && !scroll->isVisible() && turnsLeft > 0) {
        QTimer::singleShot(
            0, this, [this, type, messageId, turnsLeft] { focusEntry(type, messageId, turnsLeft - 1); });
        return;
    }
    for (const Section &section : _sections.value(type)) {
        const bool holds = std::any_of(section.entries.cbegin(), section.entries.cend(),
                                       [&](const Entry &entry) { return entry->messageId == messageId; });
        if (!holds)
            continue;
        const bool piled = _collapsedSections.value(section.name) && section.entries.size() > 1;
        const QString key =
            piled ? QStringLiteral("pile ") + section.name : QStringLiteral("tile ") + messageId;
        if (grid && grid->focusKey(key))
            return;
        break;
    }
    // Nothing left in the list: the tab itself.
    _tabHeaders.value(type)->setFocus(Qt::OtherFocusReason);
}

void NotificationView::back()
{
    navigation::Navigator &navigator = core::Registry::find<navigation::Navigator>();
    const auto fromForeground = _arguments.constFind(QStringLiteral("from_forground_notification"));
    if (fromForeground != _arguments.constEnd() && !fromForeground->toBool()) {
        openMenuPage(MenuPage::of(MenuPage::Kind::modules));
        return;
    }
    emit finished(true);
    navigator.pop(QVariant(true));
}

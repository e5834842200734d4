#pragma once

// The notification centre: the signed-in user's alerts and reports in two
// tabs with their unviewed counts, the sync button, multi-select deletion,
// and the card of an entry, on a page of its own on narrow screens and beside
// the list on wide ones (1024 logical pixels or more, kept once reached).
//
// A tab lists its entries of the chosen source (user or admin) grouped by
// time, alert type, interface, device name or device type into sections that
// start collapsed as piles; a tile opens, selects (long press) or, after a
// confirmation, swipes its entry away. The card itself comes from
// navigation::Routes::alertCard; without one an empty box stands in its slot.
//
// Everything it shows and asks goes through NotificationController; the
// screen never waits for a server request.
//
// By keyboard: the two tabs are Tab stops (the arrows go from one to the
// other, Return and Space choose), and Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page
// Down and Ctrl+Page Up switch tabs from anywhere on the screen. Escape in
// selection mode drops the selection; the next one leaves the screen. An
// entry deleted, by keys or by the mouse, hands the focus to its neighbour in
// the list.

#include "app/controller/notification/notificaiton_controller.h"
#include "app/ui/view/notification/notification_grouping.h"
#include "app/ui/view/notification/notification_selection.h"
#include "app/ui/view/notification/notification_selection_bar.h"
#include "app/ui/widget/card_grid.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CountBadge;
class NotificationCategoryHeader;
class NotificationDeleteBadge;
class NotificationTabHeader;
class NotificationTile;
class QCheckBox;
class QComboBox;
class QLabel;
class QShortcut;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SpinningIconButton;

class NotificationView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideLayoutWidth = 1024;
    using Entry = NotificationController::Entry;
    using Clock = std::function<QDateTime()>;

    // initialType 1 opens on the alerts tab, anything else on the reports
    // tab. arguments: the route's map; "from_forground_notification" false
    // makes the back arrow lead to the modules page.
    explicit NotificationView(int initialType, QVariantMap arguments = {}, QWidget *parent = nullptr);

    // The present moment of the time grouping; the device clock unless a test pins it.
    void setClock(Clock clock);

    // What the screen shows, for tests and the page.
    int currentType() const;
    void showType(int notificationType);
    bool isWideLayout() const { return _isWideLayout; }
    // In the order of selection.
    const QStringList &selectedIds() const { return _selection.ids(); }
    // Every entry a tab has listed while it was the tab shown (under the
    // source chosen then), since the screen opened, in the order listed; a
    // deletion takes its entries out, a sync does not. Select All draws on it.
    const QStringList &listedIds() const { return _listed.ids(); }
    bool isSelectAll() const { return _isSelectAll; }
    bool isCollapsed(const QString &section) const { return _collapsedSections.value(section); }
    NotificationGroupBy selectedGroupBy() const { return _selectedGroupBy; }
    NotificationUserType selectedUserType() const { return _selectedUserType; }
    CountBadge *tabBadge(int notificationType) const;
    NotificationTabHeader *tabHeader(int notificationType) const
    {
        return _tabHeaders.value(notificationType);
    }
    QToolButton *backButton() const { return _back; }
    SpinningIconButton *syncButton() const { return _sync; }
    QWidget *selectionBar() const { return _selectionBar; }
    QCheckBox *selectAllBox() const { return _selectionBar->selectAllBox(); }
    NotificationDeleteBadge *deleteBadge() const { return _selectionBar->deleteBadge(); }
    // The widgets of the tab of a type as last built.
    QList<NotificationTile *> tiles(int notificationType) const;
    QList<NotificationCategoryHeader *> headers(int notificationType) const;
    QComboBox *userTypeBox(int notificationType) const;
    QComboBox *groupByBox(int notificationType) const;
    QLabel *totalLabel(int notificationType) const;
    QWidget *sidePanel(int notificationType) const;

    // The choices, as the selectors make them.
    void chooseUserType(NotificationUserType type);
    void chooseGroupBy(NotificationGroupBy groupBy);
    // Select All's check box: selects the listed entries that are still
    // there and of the chosen source (a tab never shown, or entries the
    // source filter hides, are never selected by it); unticked, it unselects
    // every listed entry.
    void setSelectAll(bool checked);
    // Opens the deletion dialog of the selected entries.
    void confirmDeletion();
    // The back arrow.
    void back();
    // Ends selection mode: every entry unselected, Select All unticked.
    void leaveSelectionMode();

    // The content of a tab (1 alerts, 2 reports), built as a child of parent
    // (where it shows): one built apart and then moved there was styled
    // again, tile by tile.
    QWidget *notificationType(int type, QWidget *parent);
    // The sections of a tab's entries by the present choices.
    std::vector<notification_grouping::Section>
    categorizeTimeNotifications(const std::vector<Entry> &entries);
    // The tiles of a collapsed section, piled (its first few and its newest:
    // the others lie hidden under the newest). An expanded section's tiles
    // are rows of the tab's list, each built by tileFor as it comes into view.
    QWidget *widgetSection(const notification_grouping::Section &section, int type);
    // What the tab lists (its entries, total and sections) by the present
    // choices: as the controller's last load worked it out on its worker
    // where that still holds, else worked out here.
    notification_grouping::TabListing listTab(int type);

signals:
    // The screen closed with this result (true: the drawer recounts).
    void finished(bool result);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildFrame();
    void rebuild();
    // Makes the change with every rebuild it would cause held back, then
    // rebuilds once.
    void rebuildOnceAfter(const std::function<void()> &change);
    // Builds the tab shown now; the other one waits for buildTabNow().
    void rebuildTab(int type);
    void buildTabNow(int type);
    // The tab's content as built, built first where it waits.
    QWidget *contentOf(int notificationType) const;
    // Adds the entries of the tab, as last built, to listedIds when it is
    // the tab shown.
    void listShownTab(int type);
    // The keys that switch tabs, and Escape in selection mode.
    void addShortcuts();
    // The tab step places from the one shown; wrap: past the last comes the
    // first. The focus goes with it when it was on a tab or in the old tab's page.
    void stepTab(int step, bool wrap);
    // The entry whose tile (or pile) holds the window's focus on a tab's
    // list as last built; empty for none.
    QString focusedEntry(int type) const;
    // Before entries leave a tab: the entry that is to have the focus once
    // the list is built again (the focused one, or the nearest one after it,
    // else before it, when it goes; where no tile has the focus, as from the
    // selection bar or a mouse, the nearest to the first entry that goes),
    // and that focus given after the build.
    void keepFocusNear(int type, const QSet<QString> &leaving);
    static constexpr int kTurnsToShow = 5;
    void focusEntry(int type, const QString &messageId, int turnsLeft);
    void updateAppBar();
    void updateTabBadges();
    // Whether a tab lists the entry of that server id (of the chosen source).
    bool listsServerId(int type, qint64 serverId) const;
    void keepOpenedListed();
    QWidget *headerRow(int type, int total);
    QWidget *sectionHeader(const QString &name);
    QWidget *tileFor(const Entry &entry, const notification_grouping::Section &section, int position,
                     int type, bool piled);
    void fillSidePanel(QWidget *panel, int type);
    // A card built again beside the list takes back the focus its old card
    // had (the same control, else its first stop), once it is in.
    void focusPanelAgain(QWidget *panel, int type);
    void tapped(const Entry &entry, const QString &section, bool piled, int type);
    void pressed(const Entry &entry, const QString &section, bool piled, int type);
    void swiped(const Entry &entry, int type);
    void openEntry(const Entry &entry, int type);
    void watchFocus();
    void userAlertCardDialog(const NotificationController::Alert &alert);
    void openCardPage(QWidget *content);
    QWidget *createDialog(int type);
    QWidget *cardOrEmpty(const std::vector<NotificationController::Alert> &records);
    // The entries of a section of one tab as last built.
    std::vector<Entry> entriesOf(const QString &section, int type) const;
    void selectSection(const QString &section, int type);
    // Opens a collapsed section, or collapses an open one, where it stands:
    // a list scrolled to its end keeps the cards in view, not the end.
    void toggleSection(const QString &section);
    // Rebuilds after a change of the selection; an empty one unticks Select All.
    void selectionChanged();
    QDateTime now() const;
    notification_grouping::Choices choices() const;
    // Hands the controller's loads the tab shown and the present choices,
    // so that they work out its listing on their worker.
    void arrangeForLoads();

    int _initialType;
    QVariantMap _arguments;
    std::shared_ptr<NotificationController> _controller;
    NotificationSelection _selection;
    // What listedIds gives: kept in order, like the selection.
    NotificationSelection _listed;
    bool _isSelectAll = false;
    NotificationGroupBy _selectedGroupBy = NotificationGroupBy::time;
    NotificationUserType _selectedUserType = NotificationUserType::user;
    QHash<QString, bool> _collapsedSections;
    bool _isWideLayout = false;
    Clock _clock;
    // The sections of each tab as last built, to select a whole pile.
    QHash<int, std::vector<notification_grouping::Section>> _sections;
    // Per tab, where its list stood when it was built again: the new list opens there.
    QHash<int, CardGrid::Place> _places;
    bool _rebuilding = false;
    // A change under way whose rebuilds wait for its end (rebuildOnceAfter).
    bool _rebuildHeld = false;
    // A rebuild asked for while the screen was not shown: it runs when it shows.
    bool _rebuildOnShow = false;
    // The tab not shown, when its list waits to be built; and that build.
    QSet<int> _tabsToBuild;
    bool _buildingHidden = false;
    // A section opening or closing: the lists keep their cards in place.
    bool _keepCardsInPlace = false;
    // The entry opened on a page of its own: back from it, the focus goes to
    // its tile.
    QString _focusBackTo;
    // Per tab, the name of the card's control that had the focus when the
    // tab was built again: the new card takes it back.
    QHash<int, QString> _panelFocus;

    QShortcut *_leaveSelection = nullptr;
    QToolButton *_back = nullptr;
    QLabel *_title = nullptr;
    NotificationSelectionBar *_selectionBar = nullptr;
    SpinningIconButton *_sync = nullptr;
    QHash<int, NotificationTabHeader *> _tabHeaders;
    QHash<int, CountBadge *> _tabBadges;
    QStackedWidget *_pages = nullptr;
    QHash<int, QVBoxLayout *> _tabLayouts;
    QHash<int, QPointer<QWidget>> _tabContents;
};

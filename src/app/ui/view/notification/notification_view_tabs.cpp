// The content of a tab: the source and grouping selectors, the sections and
// their tiles (listed, or piled while collapsed), and the card panel beside
// the list on wide screens.

#include "app/ui/view/notification/notification_view.h"

#include "app/core/registry.h"
#include "app/helpers/static_storage_functions.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/notification/notification_pile.h"
#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/view/notification/widget/category.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/choice_dialog.h"
#include "app/ui/widget/clear_layout.h"
#include "app/ui/widget/count_badge.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/message_label.h"
#include "app/ui/widget/swipe_to_delete.h"
#include "app/ui/widget/three_dot_animation.h"
#include "platform/accessible_role.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <any>

namespace {

using notification_grouping::Section;

constexpr int kTileGap = 8;
// Positions 1 to 5 of a pile step down from the top (pileInset).
constexpr size_t kPileSteps = 5;

QString groupByText(const AppLocalizations &texts, NotificationGroupBy groupBy)
{
    switch (groupBy) {
    case NotificationGroupBy::alertType:
        return texts.alertType();
    case NotificationGroupBy::interface:
        return texts.interface();
    case NotificationGroupBy::deviceName:
        return texts.deviceName();
    case NotificationGroupBy::deviceType:
        return texts.deviceType();
    case NotificationGroupBy::time:
        break;
    }
    return texts.time();
}

// Time sections are named by the client and read in the interface's language;
// the other groupings name their sections by the server's texts.
QString sectionTitle(const AppLocalizations &texts, NotificationGroupBy groupBy, const QString &name)
{
    if (groupBy != NotificationGroupBy::time)
        return name;
    if (name == QLatin1String("Today"))
        return texts.today();
    if (name == QLatin1String("Yesterday"))
        return texts.yesterday();
    if (name == QLatin1String("Older"))
        return texts.older();
    return name;
}

} // namespace

void NotificationView::rebuildTab(int type)
{
    QVBoxLayout *layout = _tabLayouts.value(type);
    // The list built again opens at the card the last one showed at its top,
    // the focus on the card that had it.
    QString focusedName;
    if (QWidget *old = _tabContents.value(type)) {
        CardGrid *grid = nullptr;
        if (auto *scroll = old->findChild<QScrollArea *>(QStringLiteral("sectionScroll")))
            if ((grid = qobject_cast<CardGrid *>(scroll->parentWidget()))) {
                CardGrid::Place place = grid->place();
                // A pile opened at the end of the list opens below its header.
                if (_keepCardsInPlace)
                    place.atEnd = false;
                _places.insert(type, place);
            }
        // The old content's widget with the focus goes: were the focus left
        // on it, Qt would pass it on to the next widget of the window. It
        // waits on the tab's page for the new content to take it back.
        if (QWidget *focus = QApplication::focusWidget(); focus && old->isAncestorOf(focus)) {
            const QWidget *panel = old->findChild<QWidget *>(QStringLiteral("sidePanel"));
            if (panel && panel->isAncestorOf(focus))
                _panelFocus.insert(type, focus->objectName()); // back once the new card is in
            else if (!grid || !grid->isAncestorOf(focus))
                focusedName = focus->objectName(); // a selector of the header row
            layout->parentWidget()->setFocus(Qt::OtherFocusReason);
        }
    }
    clearLayout(layout);
    // The other tab is built when it is shown (or asked about): a centre of
    // thousands of entries opens with one list built, not two.
    if (type != currentType() && !_buildingHidden) {
        _tabContents.remove(type);
        _tabsToBuild.insert(type);
        return;
    }
    _tabsToBuild.remove(type);
    const AppLocalizations &texts = localizedTexts(this);
    QWidget *content = nullptr;
    switch (_controller->status()) {
    case NotificationController::Status::loading: {
        content = new QWidget;
        auto *center = new QVBoxLayout(content);
        center->addWidget(new ThreeDotAnimation, 0, Qt::AlignCenter);
        break;
    }
    case NotificationController::Status::empty: {
        auto *label = new QLabel(type == 1 ? texts.noAlerts() : texts.noReports());
        label->setObjectName(QStringLiteral("emptyText"));
        label->setAlignment(Qt::AlignCenter);
        content = label;
        break;
    }
    case NotificationController::Status::error: {
        // The failure where the list would be; server text wraps, never widens.
        auto *label = new MessageLabel(_controller->errorMessage());
        label->setObjectName(QStringLiteral("errorText"));
        content = label;
        break;
    }
    case NotificationController::Status::success:
        content = notificationType(type, layout->parentWidget());
        break;
    }
    layout->addWidget(content);
    _tabContents.insert(type, content);
    listShownTab(type);
    if (type == currentType())
        arrangeForLoads();
    if (!focusedName.isEmpty()) {
        // At once: a key pressed before a later turn (the next Down on the
        // Group By box) would reach the tab's page and be lost.
        content->show();
        if (auto *again = content->findChild<QWidget *>(focusedName))
            again->setFocus(Qt::OtherFocusReason);
    }
}

QWidget *NotificationView::notificationType(int type, QWidget *parent)
{
    notification_grouping::TabListing listing = listTab(type);
    const int total = listing.total;
    // The sections as built now, kept by the rows' builder: a later build keeps its own.
    const auto built = std::make_shared<const std::vector<Section>>(std::move(listing.sections));
    const std::vector<Section> &sections = *built;
    _sections.insert(type, sections);

    auto *content = new QWidget(parent);
    content->setObjectName(type == 1 ? QStringLiteral("alertsContent") : QStringLiteral("reportsContent"));
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);

    auto *list = new QWidget(content);
    list->setObjectName(QStringLiteral("listArea"));
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(8, 8, 8, 0);
    listLayout->addWidget(headerRow(type, total));

    // One row per section header, per pile and per listed tile; only the rows
    // in view are built, so ten thousand entries cost what a screenful does.
    enum class Kind { header, pile, tile };
    struct Row {
        Kind kind;
        size_t section;
        int position = 0;
    };
    auto rows = std::make_shared<std::vector<Row>>();
    for (size_t index = 0; index < sections.size(); ++index) {
        const Section &section = sections[index];
        rows->push_back({Kind::header, index});
        if (_collapsedSections.value(section.name) && section.entries.size() > 1)
            rows->push_back({Kind::pile, index});
        else
            for (size_t position = 0; position < section.entries.size(); ++position)
                rows->push_back({Kind::tile, index, int(position)});
    }
    auto *grid = new CardGrid([](int) { return 1; }, list);
    grid->setSpacing(kTileGap);
    grid->setCardMargins(QMargins(0, 0, 4, 8));
    grid->scrollArea()->setObjectName(QStringLiteral("sectionScroll"));
    // The listed tiles' own list.
    grid->content()->setObjectName(QStringLiteral("notificationList"));
    grid->setPlace(_places.take(type));
    grid->setSource({int(rows->size()),
                     [this, rows, built, type](int index) -> QWidget * {
                         const Row &at = (*rows)[size_t(index)];
                         const Section &section = (*built)[at.section];
                         switch (at.kind) {
                         case Kind::header:
                             return sectionHeader(section.name);
                         case Kind::pile:
                             return widgetSection(section, type);
                         case Kind::tile:
                             break;
                         }
                         return tileFor(section.entries[size_t(at.position)], section, at.position, type,
                                        false);
                     },
                     {},
                     // What the list knows a row by when it is built again.
                     [rows, built](int index) {
                         const Row &at = (*rows)[size_t(index)];
                         const Section &section = (*built)[at.section];
                         switch (at.kind) {
                         case Kind::header:
                             return QStringLiteral("header ") + section.name;
                         case Kind::pile:
                             return QStringLiteral("pile ") + section.name;
                         case Kind::tile:
                             break;
                         }
                         return QStringLiteral("tile ") + section.entries[size_t(at.position)]->messageId;
                     }});
    listLayout->addWidget(grid, 1);
    row->addWidget(list, 1);

    if (_isWideLayout) {
        auto *panel = new QWidget;
        panel->setObjectName(QStringLiteral("sidePanel"));
        auto *panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(8, 8, 8, 8);
        row->addWidget(panel, 2);
        fillSidePanel(panel, type);
    }
    return content;
}

QWidget *NotificationView::sectionHeader(const QString &name)
{
    auto *header = new NotificationCategoryHeader(sectionTitle(localizedTexts(this), _selectedGroupBy, name),
                                                  _collapsedSections.value(name));
    connect(header, &NotificationCategoryHeader::toggled, this, [this, name] { toggleSection(name); });
    return header;
}

QWidget *NotificationView::headerRow(int type, int total)
{
    const AppLocalizations &texts = localizedTexts(this);
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("headerRow"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 4);

    auto *users = new QComboBox;
    users->setObjectName(QStringLiteral("userTypeBox"));
    users->addItem(texts.user(), int(NotificationUserType::user));
    users->addItem(texts.admin(), int(NotificationUserType::admin));
    users->setCurrentIndex(int(_selectedUserType));
    connect(users, &QComboBox::activated, this, [this, users](int index) {
        chooseUserType(NotificationUserType(users->itemData(index).toInt()));
    });
    // No label shows beside it: a screen reader reads what it chooses.
    users->setAccessibleName(texts.notificationSource());
    row->addWidget(users);

    if (_selectedUserType == NotificationUserType::user) {
        auto *separator = new QLabel(QStringLiteral("|"));
        separator->setObjectName(QStringLiteral("separator"));
        auto *groupLabel = new QLabel(texts.groupBy());
        groupLabel->setObjectName(QStringLiteral("groupByLabel"));
        auto *groups = new QComboBox;
        groups->setObjectName(QStringLiteral("groupByBox"));
        for (NotificationGroupBy groupBy : notification_grouping::allGroupings())
            if (notification_grouping::isOffered(groupBy, type))
                groups->addItem(groupByText(texts, groupBy), int(groupBy));
        // A choice this tab does not offer shows as Time, yet still groups.
        const int shown = groups->findData(int(_selectedGroupBy));
        groups->setCurrentIndex(shown < 0 ? 0 : shown);
        connect(groups, &QComboBox::activated, this, [this, groups](int index) {
            chooseGroupBy(NotificationGroupBy(groups->itemData(index).toInt()));
        });
        groupLabel->setBuddy(groups);
        row->addWidget(separator);
        row->addWidget(groupLabel);
        row->addWidget(groups);
    }
    row->addStretch(1);
    auto *totalText = new QLabel(texts.total() + QStringLiteral(" : ") + QString::number(total));
    totalText->setObjectName(QStringLiteral("totalLabel"));
    row->addWidget(totalText);
    return header;
}

std::vector<Section> NotificationView::categorizeTimeNotifications(const std::vector<Entry> &entries)
{
    const notification_grouping::Choices chosen = choices();
    return notification_grouping::categorize(entries, chosen.userType, chosen.groupBy, _collapsedSections,
                                             chosen.serverOffsetMinutes, chosen.now);
}

notification_grouping::Choices NotificationView::choices() const
{
    return {_selectedUserType, _selectedGroupBy, static_storage_functions::gUserTimezone(), now()};
}

namespace {

// What the controller's load worked out on its worker for the tab shown:
// the tab's listing, and what it was made of.
struct Arranged {
    std::vector<NotificationView::Entry> list;
    int type = 0;
    notification_grouping::Choices choices;
    QHash<QString, bool> collapsedBefore;
    QHash<QString, bool> collapsedAfter;
    notification_grouping::TabListing listing;
};

bool sameChoices(const notification_grouping::Choices &a, const notification_grouping::Choices &b)
{
    // The time sections change with the day only.
    return a.userType == b.userType && a.groupBy == b.groupBy && a.serverOffsetMinutes == b.serverOffsetMinutes &&
           a.now.date() == b.now.date() && a.now.offsetFromUtc() == b.now.offsetFromUtc();
}

} // namespace

void NotificationView::arrangeForLoads()
{
    // The choices copied: the worker reads nothing of the screen.
    _controller->setArrangement([type = currentType(), chosen = choices(),
                                 collapsed = _collapsedSections](const std::vector<Entry> &list) {
        Arranged arranged{list, type, chosen, collapsed, collapsed, {}};
        arranged.listing = notification_grouping::listTab(list, type, chosen, arranged.collapsedAfter);
        return std::any(std::move(arranged));
    });
}

notification_grouping::TabListing NotificationView::listTab(int type)
{
    const notification_grouping::Choices chosen = choices();
    // Worked out on the worker by the load, where it was made of what is
    // shown now, under the same choices.
    if (const auto *arranged = std::any_cast<Arranged>(&_controller->arranged());
        arranged && arranged->type == type && sameChoices(arranged->choices, chosen) &&
        arranged->collapsedBefore == _collapsedSections && arranged->list == _controller->notificationList()) {
        _collapsedSections = arranged->collapsedAfter;
        return arranged->listing;
    }
    return notification_grouping::listTab(_controller->notificationList(), type, chosen, _collapsedSections);
}

QWidget *NotificationView::widgetSection(const Section &section, int type)
{
    const std::vector<Entry> &entries = section.entries;
    auto *pile = new NotificationPile;
    if (entries.empty())
        return pile;
    // The first tiles step down from the top; every later one lies at the
    // last inset, the newest on top: those in between are never seen, so a
    // pile of thousands is built of its visible few.
    const size_t last = entries.size() - 1;
    for (size_t position = 0; position <= std::min(kPileSteps, last); ++position)
        pile->add(tileFor(entries[position], section, int(position), type, true),
                  notification_grouping::pileInset(int(position)));
    if (last > kPileSteps)
        pile->add(tileFor(entries[last], section, int(last), type, true),
                  notification_grouping::pileInset(int(last)));
    // The pile is one stop of the keyboard: its top tile, which opens it.
    pile->topTile()->setFocusPolicy(Qt::TabFocus);
    accessible_role::setExpanded(pile->topTile(), false);
    // Placed before it is counted: a badge with a count and no parent shows
    // as a window of its own, which takes the activation from the application's.
    auto *badge = new CountBadge(pile);
    badge->setObjectName(QStringLiteral("pileBadge"));
    badge->setColour(QColor(0xD3, 0x2F, 0x2F));
    badge->setCount(int(entries.size()));
    pile->setBadge(badge);
    return pile;
}

QWidget *NotificationView::tileFor(const Entry &entry, const Section &section, int, int type, bool piled)
{
    NotificationTile::State state = NotificationTile::State::viewed;
    if (_selection.contains(entry->messageId))
        state = NotificationTile::State::selected;
    else if (!entry->isViewed)
        state = NotificationTile::State::unviewed;
    const std::optional<qint64> serverId = NotificationController::serverIdOf(*entry);
    const bool opened = _isWideLayout && serverId && *serverId == _controller->openedId(type);
    auto *tile = new NotificationTile(entry, state, opened);
    if (piled)
        tile->setFocusPolicy(Qt::NoFocus);
    // Selecting, a tap selects or unselects: a screen reader says which it is.
    if (!_selection.isEmpty())
        accessible_role::setChecked(tile, state == NotificationTile::State::selected);
    connect(tile, &NotificationTile::clicked, this,
            [this, entry, name = section.name, piled, type] { tapped(entry, name, piled, type); });
    connect(tile, &NotificationTile::longPressed, this,
            [this, entry, name = section.name, piled, type] { pressed(entry, name, piled, type); });

    auto *swipe = new SwipeToDelete(tile);
    tile->watchHold();
    swipe->setConfirmation([this](SwipeToDelete::Decide decide) {
        const AppLocalizations &texts = localizedTexts(this);
        auto *dialog = new ChoiceDialog(texts.areYouSure(), true);
        dialog->setObjectName(QStringLiteral("swipeDeleteDialog"));
        dialog->addChoice(texts.cancel().toUpper(), 0, QStringLiteral("cancelButton"));
        dialog->addChoice(texts.delete_().toUpper(), 1, QStringLiteral("deleteButton"));
        connect(dialog, &QDialog::finished, dialog, [decide](int result) { decide(result == 1); });
        core::Registry::find<navigation::Navigator>().showDialog(dialog);
    });
    connect(swipe, &SwipeToDelete::dismissed, this, [this, entry, type] { swiped(entry, type); });
    // Delete asks what the DELETE of the selection asks; with nothing
    // selected, a listed tile asks what its swipe asks.
    connect(tile, &NotificationTile::deleteRequested, swipe, [this, swipe, piled] {
        if (!_selection.isEmpty())
            confirmDeletion();
        else if (!piled)
            swipe->askToDismiss();
    });
    return swipe;
}

QWidget *NotificationView::contentOf(int notificationType) const
{
    // A tab not shown yet is built for whoever asks what it holds.
    if (_tabsToBuild.contains(notificationType))
        const_cast<NotificationView *>(this)->buildTabNow(notificationType);
    return _tabContents.value(notificationType);
}

void NotificationView::buildTabNow(int type)
{
    _buildingHidden = true;
    rebuildTab(type);
    _buildingHidden = false;
}

QList<NotificationTile *> NotificationView::tiles(int notificationType) const
{
    QWidget *content = contentOf(notificationType);
    return content ? content->findChildren<NotificationTile *>() : QList<NotificationTile *>{};
}

QList<NotificationCategoryHeader *> NotificationView::headers(int notificationType) const
{
    QWidget *content = contentOf(notificationType);
    return content ? content->findChildren<NotificationCategoryHeader *>()
                   : QList<NotificationCategoryHeader *>{};
}

QComboBox *NotificationView::userTypeBox(int notificationType) const
{
    QWidget *content = contentOf(notificationType);
    return content ? content->findChild<QComboBox *>(QStringLiteral("userTypeBox")) : nullptr;
}

QComboBox *NotificationView::groupByBox(int notificationType) const
{
    QWidget *content = contentOf(notificationType);
    return content ? content->findChild<QComboBox *>(QStringLiteral("groupByBox")) : nullptr;
}

QLabel *NotificationView::totalLabel(int notificationType) const
{
    QWidget *content = contentOf(notificationType);
    return content ? content->findChild<QLabel *>(QStringLiteral("totalLabel")) : nullptr;
}

QWidget *NotificationView::sidePanel(int notificationType) const
{
    QWidget *content = contentOf(notificationType);
    return content ? content->findChild<QWidget *>(QStringLiteral("sidePanel")) : nullptr;
}

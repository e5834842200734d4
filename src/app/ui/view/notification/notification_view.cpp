#include "app/ui/view/notification/notification_view.h"
#include "app/ui/widget/message_label.h"

#include "app/core/registry.h"
#include "app/helpers/static_storage_functions.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/view/notification/widget/badge.h"
#include "app/ui/view/notification/widget/category.h"
#include "app/ui/widget/choice_dialog.h"
#include "app/ui/widget/clear_layout.h"
#include "app/ui/widget/count_badge.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/spinning_icon_button.h"
#include "app/ui/widget/swipe_to_delete.h"
#include "app/ui/widget/three_dot_animation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcNotificationView, "brevalo.notifications")

using notification_grouping::Section;

constexpr char16_t kBrowseGallery = 0xebd1;
constexpr char16_t kInsertChartOutlined = 0xe26a;
constexpr int kTileGap = 8;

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

// The tiles of a collapsed section laid over one another, each inset from the
// one before, the later ones on top, with the section's count over the pile.
class Pile : public QWidget {
public:
    explicit Pile(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("notificationPile"));
    }

    void add(QWidget *tile, int inset)
    {
        tile->setParent(this);
        _tiles.push_back({tile, inset});
        tile->raise();
    }
    void setBadge(CountBadge *badge)
    {
        _badge = badge;
        badge->setParent(this);
        badge->raise();
    }
    QSize sizeHint() const override
    {
        int height = 0;
        for (const auto &[tile, inset] : _tiles)
            height = std::max(height, inset + tile->sizeHint().height());
        return {200, height};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        int height = 0;
        for (const auto &[tile, inset] : _tiles)
            height = std::max(height, inset + tile->heightForWidth(width - inset));
        return std::max(height, sizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (const auto &[tile, inset] : _tiles) {
            const int w = width() - inset;
            const int h = std::max(tile->heightForWidth(w), tile->sizeHint().height());
            tile->setGeometry(rtl ? 0 : inset, inset, w, h);
        }
        if (_badge) {
            _badge->adjustSize();
            _badge->move(rtl ? 0 : width() - _badge->width(), 0);
            _badge->raise();
        }
    }

private:
    std::vector<std::pair<QWidget *, int>> _tiles;
    CountBadge *_badge = nullptr;
};

// One tab of the header: its text, its icon and the count of its unviewed
// entries; the current tab is underlined. Laid out in a row, so it follows
// the reading direction.
class TabHeader : public QFrame {
public:
    TabHeader(const QString &text, char16_t glyph, const QString &badgeName, std::function<void()> chosen)
        : _chosen(std::move(chosen)), _text(new QLabel(text)), _badge(new CountBadge)
    {
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(6);
        auto *icon = new QLabel;
        icon->setPixmap(materialPixmap(glyph, palette().color(QPalette::WindowText), 20));
        _badge->setObjectName(badgeName);
        _badge->setColour(QColor(0xD3, 0x2F, 0x2F));
        row->addStretch(1);
        row->addWidget(_text);
        row->addWidget(icon);
        row->addWidget(_badge);
        row->addStretch(1);
    }
    CountBadge *badge() const { return _badge; }
    void setText(const QString &text) { _text->setText(text); }
    void setCurrent(bool current)
    {
        _current = current;
        QFont font = _text->font();
        font.setBold(current);
        _text->setFont(font);
        update();
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _chosen();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor line = palette().color(_current ? QPalette::Highlight : QPalette::Mid);
        painter.fillRect(QRect(0, height() - (_current ? 3 : 1), width(), _current ? 3 : 1), line);
    }

private:
    std::function<void()> _chosen;
    QLabel *_text;
    CountBadge *_badge;
    bool _current = false;
};

} // namespace

NotificationView::NotificationView(int initialType, QVariantMap arguments, QWidget *parent)
    : QWidget(parent), _initialType(initialType), _arguments(std::move(arguments)),
      _controller(core::Registry::findShared<NotificationController>())
{
    setObjectName(QStringLiteral("notificationView"));
    buildFrame();
    _controller->notificationList.watch(this, [this](const auto &) { rebuild(); });
    _controller->status.watch(this, [this](const auto &) { rebuild(); });
    _controller->openedAlertId.watch(this, [this](qint64) { rebuildTab(1); });
    _controller->openedReportId.watch(this, [this](qint64) { rebuildTab(2); });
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
    _back = new QToolButton;
    _back->setObjectName(QStringLiteral("backButton"));
    _back->setAutoRaise(true);
    _back->setToolTip(texts.back());
    _back->setIcon(materialIcon(MaterialGlyph::arrowBack, palette().color(QPalette::WindowText)));
    _back->setIconSize(QSize(24, 24));
    connect(_back, &QToolButton::clicked, this, &NotificationView::back);
    _title = new QLabel(texts.notifications());
    _title->setObjectName(QStringLiteral("notificationTitle"));
    QFont titleFont = _title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    _title->setFont(titleFont);

    _selectionBar = new QWidget;
    _selectionBar->setObjectName(QStringLiteral("selectionBar"));
    auto *selection = new QHBoxLayout(_selectionBar);
    selection->setContentsMargins(0, 0, 0, 0);
    _selectAllText = new QLabel(texts.selectAll());
    _selectAll = new QCheckBox;
    _selectAll->setObjectName(QStringLiteral("selectAllBox"));
    connect(_selectAll, &QCheckBox::clicked, this, &NotificationView::setSelectAll);
    _deleteBadge = new NotificationDeleteBadge;
    connect(_deleteBadge, &QToolButton::clicked, this, &NotificationView::confirmDeletion);
    selection->addWidget(_selectAllText);
    selection->addWidget(_selectAll);
    selection->addWidget(_deleteBadge);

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
        auto *tab = new TabHeader(type == 1 ? texts.alerts() : texts.reports(),
                                  type == 1 ? kBrowseGallery : kInsertChartOutlined,
                                  type == 1 ? QStringLiteral("alertsBadge") : QStringLiteral("reportsBadge"),
                                  [this, type] { showType(type); });
        tab->setObjectName(type == 1 ? QStringLiteral("alertsTab") : QStringLiteral("reportsTab"));
        tabRow->addWidget(tab, 1);
        _tabHeaders.insert(type, tab);
        _tabBadges.insert(type, static_cast<TabHeader *>(tab)->badge());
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
}

int NotificationView::currentType() const
{
    return _pages->currentIndex() == 0 ? 1 : 2;
}

void NotificationView::showType(int notificationType)
{
    _pages->setCurrentIndex(notificationType == 1 ? 0 : 1);
    for (int type : {1, 2})
        static_cast<TabHeader *>(_tabHeaders.value(type))->setCurrent(type == notificationType);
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
        _selectAllText->setText(texts.selectAll());
        _sync->setToolTip(texts.syncAllNotifications());
        static_cast<TabHeader *>(_tabHeaders.value(1))->setText(texts.alerts());
        static_cast<TabHeader *>(_tabHeaders.value(2))->setText(texts.reports());
        rebuild();
    }
}

void NotificationView::rebuild()
{
    if (width() >= kWideLayoutWidth)
        _isWideLayout = true; // once wide, always wide
    updateAppBar();
    updateTabBadges();
    rebuildTab(1);
    rebuildTab(2);
    if (!_isWideLayout)
        watchFocus();
}

void NotificationView::updateAppBar()
{
    const bool selecting = !_selectedIds.isEmpty();
    _selectionBar->setVisible(selecting);
    _sync->setVisible(!selecting);
    _selectAll->setChecked(_isSelectAll);
    _deleteBadge->setCount(int(_selectedIds.size()));
}

void NotificationView::updateTabBadges()
{
    for (int type : {1, 2}) {
        int unviewed = 0;
        for (const Entry &entry : _controller->notificationList())
            if (NotificationController::typeOf(*entry) == type && !entry->isViewed)
                ++unviewed;
        _tabBadges.value(type)->setCount(unviewed);
    }
}

void NotificationView::rebuildTab(int type)
{
    QVBoxLayout *layout = _tabLayouts.value(type);
    int scrolled = 0;
    if (QWidget *old = _tabContents.value(type))
        if (auto *scroll = old->findChild<QScrollArea *>(QStringLiteral("sectionScroll")))
            scrolled = scroll->verticalScrollBar()->value();
    clearLayout(layout);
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
        content = notificationType(type);
        break;
    }
    layout->addWidget(content);
    _tabContents.insert(type, content);
    if (auto *scroll = content->findChild<QScrollArea *>(QStringLiteral("sectionScroll")))
        QTimer::singleShot(0, scroll,
                           [scroll, scrolled] { scroll->verticalScrollBar()->setValue(scrolled); });
}

QWidget *NotificationView::notificationType(int type)
{
    const QString source = notification_grouping::sourceIdOf(_selectedUserType);
    int total = 0;
    std::vector<Entry> entries;
    for (const Entry &entry : _controller->notificationList()) {
        if (NotificationController::typeOf(*entry) != type)
            continue;
        if (entry->dataText(QStringLiteral("alert_source_id")) == source)
            ++total;
        entries.push_back(entry);
    }
    const std::vector<Section> sections = categorizeTimeNotifications(entries);
    _sections.insert(type, sections);

    auto *content = new QWidget;
    content->setObjectName(type == 1 ? QStringLiteral("alertsContent") : QStringLiteral("reportsContent"));
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);

    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("listArea"));
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(8, 8, 8, 0);
    listLayout->addWidget(headerRow(type, total));

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sectionScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 4, 8);
    for (const Section &section : sections) {
        auto *header = new NotificationCategoryHeader(section.name, _collapsedSections.value(section.name));
        connect(header, &NotificationCategoryHeader::toggled, this, [this, name = section.name] {
            _collapsedSections[name] = !_collapsedSections.value(name);
            rebuild();
        });
        bodyLayout->addWidget(header);
        bodyLayout->addWidget(widgetSection(section.name, section.entries, type));
    }
    bodyLayout->addStretch(1);
    scroll->setWidget(body);
    listLayout->addWidget(scroll, 1);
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
    return notification_grouping::categorize(entries, _selectedUserType, _selectedGroupBy, _collapsedSections,
                                             static_storage_functions::gUserTimezone(), now());
}

QWidget *NotificationView::widgetSection(const QString &name, const std::vector<Entry> &entries, int type)
{
    const bool piled = _collapsedSections.value(name) && entries.size() > 1;
    const Section section{name, entries};
    if (piled) {
        auto *pile = new Pile;
        for (size_t position = 0; position < entries.size(); ++position)
            pile->add(tileFor(entries[position], section, int(position), type, true),
                      notification_grouping::pileInset(int(position)));
        auto *badge = new CountBadge;
        badge->setObjectName(QStringLiteral("pileBadge"));
        badge->setColour(QColor(0xD3, 0x2F, 0x2F));
        badge->setCount(int(entries.size()));
        pile->setBadge(badge);
        return pile;
    }
    auto *listed = new QWidget;
    listed->setObjectName(QStringLiteral("notificationList"));
    auto *column = new QVBoxLayout(listed);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kTileGap);
    for (size_t position = 0; position < entries.size(); ++position)
        column->addWidget(tileFor(entries[position], section, int(position), type, false));
    return listed;
}

QWidget *NotificationView::tileFor(const Entry &entry, const Section &section, int, int type, bool piled)
{
    NotificationTile::State state = NotificationTile::State::viewed;
    if (_selectedIds.contains(entry->messageId))
        state = NotificationTile::State::selected;
    else if (!entry->isViewed)
        state = NotificationTile::State::unviewed;
    const std::optional<qint64> serverId = NotificationController::serverIdOf(*entry);
    const bool opened = _isWideLayout && serverId && *serverId == _controller->openedId(type);
    auto *tile = new NotificationTile(entry, state, opened);
    connect(tile, &NotificationTile::clicked, this,
            [this, entry, name = section.name, piled, type] { tapped(entry, name, piled, type); });
    connect(tile, &NotificationTile::longPressed, this,
            [this, entry, name = section.name, piled] { pressed(entry, name, piled); });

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
    return swipe;
}

std::vector<NotificationView::Entry> NotificationView::entriesOf(const QString &section) const
{
    for (const auto &sections : _sections)
        for (const Section &candidate : sections)
            if (candidate.name == section)
                return candidate.entries;
    return {};
}

void NotificationView::selectSection(const QString &section)
{
    QStringList ids = _selectedIds;
    for (const Entry &entry : entriesOf(section))
        if (!ids.contains(entry->messageId))
            ids << entry->messageId;
    setSelected(std::move(ids));
}

void NotificationView::setSelected(QStringList ids)
{
    _selectedIds = std::move(ids);
    if (_selectedIds.isEmpty())
        _isSelectAll = false;
    rebuild();
}

void NotificationView::tapped(const Entry &entry, const QString &section, bool piled, int type)
{
    if (piled) {
        if (!_selectedIds.isEmpty()) {
            selectSection(section);
        } else {
            _collapsedSections[section] = !_collapsedSections.value(section);
            rebuild();
        }
        return;
    }
    if (!_selectedIds.isEmpty()) {
        QStringList ids = _selectedIds;
        if (!ids.removeOne(entry->messageId))
            ids << entry->messageId;
        setSelected(std::move(ids));
        return;
    }
    openEntry(entry, type);
}

void NotificationView::pressed(const Entry &entry, const QString &section, bool piled)
{
    if (piled) {
        selectSection(section);
        return;
    }
    if (!_selectedIds.contains(entry->messageId))
        setSelected(_selectedIds + QStringList{entry->messageId});
}

void NotificationView::openEntry(const Entry &entry, int type)
{
    _controller->readNotification(entry->messageId);
    if (!_isWideLayout)
        openCardPage(createDialog(type)); // the wide layout's panel follows the opened id
}

void NotificationView::swiped(const Entry &entry, int type)
{
    _selectedIds.removeAll(entry->messageId);
    if (_selectedIds.isEmpty())
        _isSelectAll = false;
    const std::optional<qint64> serverId = NotificationController::serverIdOf(*entry);
    _controller->deleteNotification(entry->messageId);
    if (serverId)
        QCoro::connect(_controller->deleteAlertNotification(*serverId), this, [] {});
    (type == 1 ? _controller->openedAlertId : _controller->openedReportId).set(0);
    rebuild();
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

QStringList NotificationView::listedIds() const
{
    QStringList ids;
    for (int type : {1, 2})
        for (const Section &section : _sections.value(type))
            for (const Entry &entry : section.entries)
                ids << entry->messageId;
    return ids;
}

void NotificationView::setSelectAll(bool checked)
{
    QStringList ids = _selectedIds;
    for (const QString &id : listedIds()) {
        if (checked && !ids.contains(id))
            ids << id;
        if (!checked)
            ids.removeAll(id);
    }
    _isSelectAll = checked;
    _selectedIds = std::move(ids);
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
        QList<qint64> serverIds;
        for (const QString &messageId : std::as_const(_selectedIds)) {
            const auto &entries = _controller->notificationList();
            const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry &entry) {
                return entry->messageId == messageId;
            });
            // An id listed before a sync has no entry any more: nothing goes to the server for it.
            if (found != entries.end())
                if (const std::optional<qint64> id = NotificationController::serverIdOf(**found))
                    serverIds << *id;
            _controller->deleteNotification(messageId);
        }
        QCoro::connect(_controller->deleteAllAlertNotification(serverIds), this, [] {});
        _selectedIds.clear();
        _isSelectAll = false;
        rebuild();
    });
    core::Registry::find<navigation::Navigator>().showDialog(dialog);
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

void NotificationView::fillSidePanel(QWidget *panel, int type)
{
    QPointer<QWidget> target(panel);
    QCoro::connect(_controller->getNotification(type), panel, [this, target](const auto &records) {
        if (!target)
            return;
        target->layout()->addWidget(cardOrEmpty(records));
    });
}

QWidget *NotificationView::cardOrEmpty(const std::vector<NotificationController::Alert> &records)
{
    QWidget *card = records.empty() ? nullptr : navigation::Routes::alertCard(records.front(), _isWideLayout);
    if (!card) {
        card = new QWidget;
        card->setObjectName(QStringLiteral("emptyAlertCard"));
    }
    return card;
}

void NotificationView::watchFocus()
{
    QPointer<NotificationView> self(this);
    QCoro::connect(_controller->letFocus(), this, [self](const auto &records) {
        if (!self || records.empty())
            return;
        // After the build that started the look-up.
        QTimer::singleShot(0, self.data(), [self, alert = records.front()] {
            if (self)
                self->userAlertCardDialog(alert);
        });
    });
}

void NotificationView::userAlertCardDialog(const NotificationController::Alert &alert)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("alertCardSheet"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    if (_controller->isBusy())
        layout->addWidget(new ThreeDotAnimation, 0, Qt::AlignCenter);
    else
        layout->addWidget(cardOrEmpty({alert}));
    openCardPage(box);
}

QWidget *NotificationView::createDialog(int type)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("alertCardSheet"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *waiting = new ThreeDotAnimation;
    layout->addWidget(waiting, 0, Qt::AlignCenter);
    QPointer<QWidget> target(box);
    // The clicked entry is the opened one of its type now: its record is looked up by its id.
    QCoro::connect(_controller->getNotification(type), box, [this, target, waiting](const auto &records) {
        if (!target)
            return;
        delete waiting;
        target->layout()->addWidget(cardOrEmpty(records));
    });
    return box;
}

void NotificationView::openCardPage(QWidget *content)
{
    // A page of its own rather than a sheet over the window, so that the pages
    // the card opens (ticket form, report, attachment, full-screen chart) show
    // above it; the card's close icon pops it.
    content->setAutoFillBackground(true);
    core::Registry::find<navigation::Navigator>().push(content);
}

QList<NotificationTile *> NotificationView::tiles(int notificationType) const
{
    QWidget *content = _tabContents.value(notificationType);
    return content ? content->findChildren<NotificationTile *>() : QList<NotificationTile *>{};
}

QList<NotificationCategoryHeader *> NotificationView::headers(int notificationType) const
{
    QWidget *content = _tabContents.value(notificationType);
    return content ? content->findChildren<NotificationCategoryHeader *>()
                   : QList<NotificationCategoryHeader *>{};
}

QComboBox *NotificationView::userTypeBox(int notificationType) const
{
    QWidget *content = _tabContents.value(notificationType);
    return content ? content->findChild<QComboBox *>(QStringLiteral("userTypeBox")) : nullptr;
}

QComboBox *NotificationView::groupByBox(int notificationType) const
{
    QWidget *content = _tabContents.value(notificationType);
    return content ? content->findChild<QComboBox *>(QStringLiteral("groupByBox")) : nullptr;
}

QLabel *NotificationView::totalLabel(int notificationType) const
{
    QWidget *content = _tabContents.value(notificationType);
    return content ? content->findChild<QLabel *>(QStringLiteral("totalLabel")) : nullptr;
}

QWidget *NotificationView::sidePanel(int notificationType) const
{
    QWidget *content = _tabContents.value(notificationType);
    return content ? content->findChild<QWidget *>(QStringLiteral("sidePanel")) : nullptr;
}

#include "app/ui/view/dashboard/user_notification_view.h"

#include "app/ui/view/dashboard/snapshot_card.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/spinning_icon_button.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QToolButton>

namespace {

// The cards a window can show at once, and a row more: the first page of a
// history read from the store, listed before the rest is read. Reckoned for
// the largest window shown, or the screen, before this page has a size of
// its own.
int cardsInView()
{
    // No history card is lower than this (its chart alone is 190 high).
    constexpr int kLowestCard = 250;
    QSize area;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableSize();
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            area = area.expandedTo(window->size());
    return reportCardColumns(area.width()) * (area.height() / kLowestCard + 2);
}

} // namespace

UserNotificationView::UserNotificationView(const QString &title, qint64 notificationId,
                                           std::function<void(qint64)> openFullScreen, QWidget *parent)
    : MenuPageScaffold(title, parent), _openFullScreen(std::move(openFullScreen))
{
    setObjectName(QStringLiteral("UserNotificationView"));
    const AppLocalizations &texts = localizedTexts(this);
    showBackButton();
    connect(leadingButton(), &QToolButton::clicked, this,
            [this] { emit finished(localizedTexts(this).refresh()); });

    _sync = new SpinningIconButton(MaterialGlyph::sync, this);
    _sync->setObjectName(QStringLiteral("syncButton"));
    _sync->setToolTip(texts.syncAllHistoryWithServer());
    connect(_sync, &QToolButton::clicked, this, &UserNotificationView::reloadFromServer);
    addAppBarAction(_sync);
    auto *f5 = new QAction(this);
    f5->setShortcut(QKeySequence(Qt::Key_F5));
    f5->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(f5);
    connect(f5, &QAction::triggered, this, &UserNotificationView::reloadFromServer);

    _body = new snapshot_widgets::StatusBody(16, 300, &AppLocalizations::noImage, this);
    setBody(_body);

    _controller->status.watch(this, [this](const auto &) { showStatus(); });
    _controller->userNotificationList.watch(this, [this](const auto &) { rebuildCards(); });
    connect(_controller.get(), &BaseController::syncingChanged, _sync, &SpinningIconButton::setDotVisible);
    _controller->setNotificationId(notificationId);
    _controller->setFirstPage(cardsInView());
    showStatus();
    QCoro::connect(_controller->getUserNotificationList(true), this, [] {});
}

QList<SnapshotCard *> UserNotificationView::cards() const
{
    QList<SnapshotCard *> result;
    for (QWidget *card : _body->grid()->cards())
        result.append(qobject_cast<SnapshotCard *>(card));
    return result;
}

void UserNotificationView::reloadFromServer()
{
    QCoro::connect(_controller->getUserNotificationList(false), this, [] {});
}

void UserNotificationView::showStatus()
{
    const auto &status = _controller->status();
    if (status.is(LoadState::loading))
        _body->showLoading();
    else if (status.is(LoadState::empty))
        _body->showText(localizedTexts(this).noHistory());
    else if (status.is(LoadState::error))
        _body->showText(status.message);
    else
        _body->showGrid();
}

void UserNotificationView::rebuildCards()
{
    // Cards are built as they come into view; a snapshot whose deletion is
    // under way has left already.
    const auto &rows = _controller->userNotificationList();
    auto shown = std::make_shared<UserNotificationController::Rows>();
    for (const auto &record : rows)
        if (!_listed.isLeaving(record->userNotificationId))
            shown->push_back(record);
    const bool lastOne = rows.size() < 2;
    CardGrid::Source source{int(shown->size()),
                            [this, shown, lastOne](int position) -> QWidget * {
                                return _listed.card(*_controller, (*shown)[size_t(position)], position,
                                                    SnapshotCard::Style::history, lastOne);
                            },
                            {},
                            ListedSnapshots::keys(shown)};
    // The older part of a stored history, after its first page: the cards in
    // view stay as they were built.
    if (_controller->isGrowing() && lastOne == _builtAsLastOne)
        _body->grid()->growSource(std::move(source));
    else
        _body->grid()->setSource(std::move(source));
    _builtAsLastOne = lastOne;
    _listed.showing(std::move(shown));
}

void UserNotificationView::changeEvent(QEvent *event)
{
    MenuPageScaffold::changeEvent(event);
    // Later: the new palette (or locale) is still being handed to every widget now.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LocaleChange)
        QMetaObject::invokeMethod(
            this, [this] { rebuildCards(); }, Qt::QueuedConnection);
}

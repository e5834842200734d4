/*
 * Shows the controller's notifications of one module and one kind as cards, and opens the focused
 * one in a dialog. Two watches drive the page: the status picks between loading, a text and the
 * grid, and a change of the list filters the rows again and hands the grid a new source. Each
 * showing of the page also asks the controller for a focused record. Grid and dialog both get
 * their cards from makeCard.
 */
#include "app/ui/view/reports/user_report_notification_view.h"

#include "app/helpers/functions.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/dashboard/snapshot_card.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/localized_texts.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

UserReportNotificationView::UserReportNotificationView(int mode, int moduleId, FrequencySpecialType kind,
                                                       std::function<void(qint64)> openFullScreen,
                                                       QWidget *parent)
    : MenuPageScaffold(QString(), parent), _mode(mode), _moduleId(moduleId), _kind(kind),
      _openFullScreen(std::move(openFullScreen))
{
    setObjectName(QStringLiteral("UserReportNotificationView"));
    // The module and the kind are the client's own names: the title follows the language.
    const auto showTitle = [this] {
        titleLabel()->setText(functions::getPageTitle(localizedTexts(this), _moduleId, int(_kind)));
    };
    showTitle();
    l10n::followLanguage(this, showTitle);
    if (mode != 2) {
        showBackButton();
        // The text is looked up at the click, so finished carries the word in the language then in
        // use.
        connect(leadingButton(), &QToolButton::clicked, this,
                [this] { emit finished(localizedTexts(this).refresh()); });
    }
    // Made before the watches and the first showStatus, which all write to it.
    _body = new snapshot_widgets::StatusBody(15, 100, &AppLocalizations::noImage, this);
    setBody(_body);
    _controller->status.watch(this, [this](const auto &) { showStatus(); });
    _controller->userNotificationList.watch(this, [this](const auto &) { rebuildCards(); });
    // The user's reports: no definition.
    _controller->setNotificationId(0);
    showStatus();
    // Nothing is left to do when the task ends: the rows and the status arrive through the watches
    // above.
    QCoro::connect(_controller->getUserNotificationList(true), this, [] {});
}

QList<SnapshotCard *> UserReportNotificationView::cards() const
{
    QList<SnapshotCard *> result;
    // The grid deals in plain widgets; the cast fits because its source builds them with makeCard.
    for (QWidget *card : _body->grid()->cards())
        result.append(qobject_cast<SnapshotCard *>(card));
    return result;
}

void UserReportNotificationView::showEvent(QShowEvent *event)
{
    MenuPageScaffold::showEvent(event);
    checkFocus();
}

void UserReportNotificationView::checkFocus()
{
    QPointer<UserReportNotificationView> self(this);
    QCoro::connect(_controller->letFocus(), this, [self](const UserNotificationController::Rows &focused) {
        if (!self || focused.empty())
            return;
        // Takes a copy, since focused is a reference lent to this callback and the timer fires
        // later. Only the first row is shown, even if there are more.
        const auto record = focused.front();
        // The zero timer lets the event now being handled finish before the dialog opens. With the
        // page as its context, the timer is dropped if the page is deleted first.
        QTimer::singleShot(0, self.data(), [self, record] {
            if (self)
                self->userAlertCardDialog(record);
        });
    });
}

void UserReportNotificationView::showStatus()
{
    const auto &status = _controller->status();
    // States not named here fall through to the grid.
    if (status.is(LoadState::loading))
        _body->showLoading();
    else if (status.is(LoadState::empty))
        _body->showText(localizedTexts(this).noReports());
    else if (status.is(LoadState::error))
        _body->showText(status.message);
    else
        _body->showGrid();
}

SnapshotCard *UserReportNotificationView::makeCard(const UserNotificationController::Rows::value_type &record,
                                                   int position)
{
    return _listed.card(*_controller, record, position, SnapshotCard::Style::report, false);
}

void UserReportNotificationView::rebuildCards()
{
    // Cards are built as they come into view.
    auto shown = std::make_shared<UserNotificationController::Rows>();
    // Keeps the controller's order and drops rows of another module or kind and those on their way
    // out. With rows 4, 5 and 6, where 5 belongs to another module and 6 is leaving, only 4 is
    // shown.
    for (const auto &record : _controller->userNotificationList())
        if (record->moduleId == _moduleId && record->frequencySpecialType == _kind &&
            !_listed.isLeaving(record->userNotificationId))
            shown->push_back(record);
    // The grid calls the builder later, so the lambda holds its own share of the filtered rows.
    // Positions count in that filtered list, not in the controller's.
    _body->grid()->setSource(
        {int(shown->size()),
         [this, shown](int position) -> QWidget * { return makeCard((*shown)[size_t(position)], position); },
         {},
         ListedSnapshots::keys(shown)});
    // Must come last: the move empties shown, which the source above still needs.
    _listed.showing(std::move(shown));
}

void UserReportNotificationView::userAlertCardDialog(
    const UserNotificationController::Rows::value_type &record)
{
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("focusedReportDialog"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The dialog gets a card of its own, because a widget has one parent and the grid's card has
    // to stay in the grid. The position is 0 whatever the record's place in the list.
    scroll->setWidget(makeCard(record, 0));
    layout->addWidget(scroll);
    // A window 1000 px wide gives a dialog of 990 px. The height is fixed at 400, and a taller
    // card scrolls.
    const int width = window() ? window()->width() - 10 : 600;
    dialog->resize(width, 400);
    dialog->setFixedWidth(width);
    dialog->setFixedHeight(400);
    _focusDialog = dialog;
    // Without a registered navigator the dialog opens by itself; open() returns at once, as the
    // caller expects no result.
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showDialog(
            dialog, navigation::Navigator::Dismiss::byOutsideClick);
    else
        dialog->open();
}

void UserReportNotificationView::changeEvent(QEvent *event)
{
    MenuPageScaffold::changeEvent(event);
    // Later: the new palette (or locale) is still being handed to every widget now.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LocaleChange)
        QMetaObject::invokeMethod(
            this, [this] { rebuildCards(); }, Qt::QueuedConnection);
}

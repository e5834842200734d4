// The card of an entry: beside the list on wide screens, on a page of its
// own on narrow ones (also for the entry a push message brought into focus).

#include "app/ui/view/notification/notification_view.h"

#include "app/core/registry.h"
#include "app/helpers/later_turn.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "app/ui/widget/focus_ring.h"
#include "app/ui/widget/message_label.h"
#include "app/ui/widget/three_dot_animation.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

void NotificationView::fillSidePanel(QWidget *panel, int type)
{
    // Never the card of an entry the list beside it does not show.
    if (!listsServerId(type, _controller->openedId(type))) {
        panel->layout()->addWidget(cardOrEmpty({}));
        focusPanelAgain(panel, type);
        return;
    }
    QPointer<QWidget> target(panel);
    QCoro::connect(_controller->getNotification(type), panel, [this, target, type](const auto &records) {
        if (!target)
            return;
        // Built in a turn of its own: the list beside it shows first.
        later_turn::run(target, [this, target, records, type] {
            target->layout()->addWidget(cardOrEmpty(records));
            focusPanelAgain(target, type);
        });
    });
}

void NotificationView::focusPanelAgain(QWidget *panel, int type)
{
    const auto wanted = _panelFocus.constFind(type);
    if (wanted == _panelFocus.cend())
        return;
    const QString name = *wanted;
    _panelFocus.erase(wanted);
    // Only where it still waits on the tab's page: nothing took it meanwhile.
    QWidget *page = _tabLayouts.value(type)->parentWidget();
    if (window()->focusWidget() != page || type != currentType())
        return;
    // The same control of the new card, else its first stop, else the tab.
    QWidget *again = name.isEmpty() ? nullptr : panel->findChild<QWidget *>(name);
    if (again && again->isVisibleTo(panel) && focus_ring::takesTab(again))
        again->setFocus(Qt::OtherFocusReason);
    else if (!focus_ring::focusFirst(panel))
        _tabHeaders.value(type)->setFocus(Qt::OtherFocusReason);
}

QWidget *NotificationView::cardOrEmpty(const std::vector<NotificationController::Alert> &records)
{
    QWidget *card = records.empty() ? nullptr : navigation::Routes::alertCard(records.front(), _isWideLayout);
    if (!card) {
        card = new QWidget;
        card->setObjectName(QStringLiteral("emptyAlertCard"));
        // Where no record can be had at all, the card says why.
        if (const QString why = _controller->recordsUnavailable(); !why.isEmpty()) {
            auto *layout = new QVBoxLayout(card);
            auto *label = new MessageLabel(why);
            label->setObjectName(QStringLiteral("recordsUnavailable"));
            layout->addWidget(label);
        }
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

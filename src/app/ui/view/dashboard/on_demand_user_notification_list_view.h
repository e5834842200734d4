#pragma once

// The grid of a kind's dashboards, frames or slides: one card per definition
// with its last snapshot (a carousel of its charts, or its picture), its
// names, frequency and age, and its refresh, history and view links. While a
// definition refreshes its card is a shimmer. The view follows its
// controller; it sends no request itself.

#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"

#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>

class CardGrid;
class QAbstractButton;
namespace snapshot_widgets {
class StatusBody;
}

// One definition's card.
class DefinitionCard : public QFrame {
    Q_OBJECT
public:
    using Record = OnDemandUserNotificationListController::Record;

    // The card at a position of the grid; dashboards have texts of their own,
    // frames and slides share the frame texts.
    DefinitionCard(const Record &record, int position, bool dashboardTexts, QWidget *parent = nullptr);

    const Record &record() const { return _record; }
    // Null when the card shows no such link.
    QAbstractButton *refreshLink() const { return _refresh; }
    QAbstractButton *historyLink() const { return _history; }
    QAbstractButton *viewLink() const { return _view; }
    QWidget *pictureArea() const { return _picture; }
    bool isPlaceholder() const { return _placeholder; }
    // Whether a tap on the picture area opens the full screen.
    bool pictureOpensFullScreen() const;

signals:
    void refreshClicked();
    void historyClicked();
    void viewClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPicture(bool dashboardTexts);

    Record _record;
    int _position;
    bool _placeholder = false;
    QWidget *_picture = nullptr;
    QAbstractButton *_refresh = nullptr;
    QAbstractButton *_history = nullptr;
    QAbstractButton *_view = nullptr;
};

class OnDemandUserNotificationListView : public QWidget {
    Q_OBJECT
public:
    // What the view asks of the navigation: open a snapshot in full screen,
    // and open a definition's history (reload is called when the history
    // closes with a result).
    struct Routes {
        std::function<void(qint64 userNotificationId)> openFullScreen;
        std::function<void(const OnDemandUserNotificationListController::Record &,
                           std::function<void()> reload)>
            openHistory;
    };

    OnDemandUserNotificationListView(OnDemandUserNotificationListController &controller, int typeId,
                                     Routes routes, QWidget *parent = nullptr);

    CardGrid *grid() const;
    // The cards built now: those in view and about half a view around.
    QList<DefinitionCard *> cards() const;
    QWidget *currentBody() const;
    // The refresh-all progress dialog while it is shown.
    QDialog *progressDialog() const { return _progress; }

    // The toolbar actions' work.
    void refreshAll();
    void syncAll();

protected:
    // Cards and charts take the theme when built: a new theme rebuilds them.
    void changeEvent(QEvent *event) override;

private:
    void showStatus();
    void rebuildCards();
    void replaceCard(int position);
    // The Refresh pressed by a card that has been built again since, once
    // the refresh is over: the focus goes back to it from the list.
    void giveRefreshFocusBack();
    DefinitionCard *makeCard(const OnDemandUserNotificationListController::Record &record, int position);
    void openProgress();
    void closeProgress();

    OnDemandUserNotificationListController &_controller;
    int _typeId;
    Routes _routes;
    snapshot_widgets::StatusBody *_body;
    QPointer<QDialog> _progress;
    // The definition whose Refresh had the focus when it was pressed, until
    // its card is built again after the refresh; 0 for none.
    qint64 _refocusRefresh = 0;
};

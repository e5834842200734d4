#pragma once

// The user's reports of one module and kind (scheduled or on demand) as
// cards. A report that the notification centre marked as focused is shown
// at once in a dialog over the grid. As a top-level page (mode 2) it carries
// the side drawer; otherwise a back button that closes it with "Refresh".
// Its title names the module and the kind ("Dashboard / On Demand") in the
// interface's language.

#include "app/controller/dashboard/user_notification_controller.h"
#include "app/data/model/frequency_type/frequency_type.h"
#include "app/ui/view/dashboard/snapshot_card.h"
#include "app/ui/view/dashboard/snapshot_widgets.h"
#include "app/ui/widget/menu_page_scaffold.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class UserReportNotificationView : public MenuPageScaffold {
    Q_OBJECT
public:
    UserReportNotificationView(int mode, int moduleId, FrequencySpecialType kind,
                               std::function<void(qint64)> openFullScreen, QWidget *parent = nullptr);

    UserNotificationController &controller() const { return *_controller; }
    int moduleId() const { return _moduleId; }
    int mode() const { return _mode; }
    FrequencySpecialType kind() const { return _kind; }
    snapshot_widgets::StatusBody *body() const { return _body; }
    // The cards built now: those in view and about half a view around.
    QList<SnapshotCard *> cards() const;
    // The dialog of a focused report while it is open.
    QDialog *focusDialog() const { return _focusDialog; }
    // Looks for a focused report and shows it (each showing of the page does).
    void checkFocus();

signals:
    void finished(const QString &result);

protected:
    void showEvent(QShowEvent *event) override;

protected:
    // Cards and charts take the theme when built: a new theme rebuilds them.
    void changeEvent(QEvent *event) override;

private:
    void showStatus();
    void rebuildCards();
    SnapshotCard *makeCard(const UserNotificationController::Rows::value_type &record, int position);
    void userAlertCardDialog(const UserNotificationController::Rows::value_type &record);

    snapshot_widgets::RouteController<UserNotificationController> _controller;
    int _mode;
    int _moduleId;
    FrequencySpecialType _kind;
    std::function<void(qint64)> _openFullScreen;
    snapshot_widgets::StatusBody *_body;
    QPointer<QDialog> _focusDialog;
    ListedSnapshots _listed{this,
                            [this](qint64 id) {
                                if (_openFullScreen)
                                    _openFullScreen(id);
                            },
                            [this] { rebuildCards(); }};
};

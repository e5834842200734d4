#pragma once

// The page of the monthly power usage screen: the menu frame titled
// "Location Reporting" with the sync action, over MonthlyPowerUsageView.
// Opened with {"notificationAlertId": id} by a usage alert, which deletes
// the controller first so that a fresh one starts in alert mode; alert mode
// shows no drawer.

#include "app/ui/widget/menu_page_scaffold.h"

#include <QVariantMap>

#include <memory>

class MonthlyPowerUsageController;
class MonthlyPowerUsageView;
class QToolButton;

class MonthlyPowerUsagePage : public MenuPageScaffold {
    Q_OBJECT
public:
    explicit MonthlyPowerUsagePage(const QVariantMap &arguments = {}, QWidget *parent = nullptr);

    MonthlyPowerUsageView *view() const { return _view; }
    QToolButton *syncButton() const { return _sync; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<MonthlyPowerUsageController> _controller;
    MonthlyPowerUsageView *_view;
    QToolButton *_sync;
};

#pragma once

// The page of the annual power usage screen: the menu frame titled "Location
// Reporting" with the sync action, over AnnualPowerUsageView.

#include "app/ui/widget/menu_page_scaffold.h"

class AnnualPowerUsageView;
class QToolButton;

class AnnualPowerUsagePage : public MenuPageScaffold {
    Q_OBJECT
public:
    explicit AnnualPowerUsagePage(QWidget *parent = nullptr);

    AnnualPowerUsageView *view() const { return _view; }
    QToolButton *syncButton() const { return _sync; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    AnnualPowerUsageView *_view;
    QToolButton *_sync;
};

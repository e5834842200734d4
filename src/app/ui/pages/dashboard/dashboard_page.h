#pragma once

// The interactive dashboard's page: the app bar with "Interactive Dashboard"
// and the year menu (choosing a year loads the seven reports), the
// dashboard's body below, and the side drawer.

#include "app/ui/widget/menu_page_scaffold.h"

class DashboardView;
class QComboBox;

class DashboardPage : public MenuPageScaffold {
    Q_OBJECT
public:
    explicit DashboardPage(QWidget *parent = nullptr);

    DashboardView *view() const { return _view; }
    QComboBox *yearMenu() const { return _years; }

private:
    DashboardView *_view;
    QComboBox *_years;
};

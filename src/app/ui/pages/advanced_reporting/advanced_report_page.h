#pragma once

// The water-leakage report's page: the title "Water Leakage Reporting",
// share and filter in the app bar, the report below, the side drawer.

#include "app/ui/widget/menu_page_scaffold.h"

class AdvancedReportView;
class QToolButton;

class AdvancedReportPage : public MenuPageScaffold {
    Q_OBJECT
public:
    explicit AdvancedReportPage(QWidget *parent = nullptr);

    AdvancedReportView *view() const { return _view; }
    QToolButton *shareButton() const { return _share; }
    QToolButton *filterButton() const { return _filter; }

private:
    AdvancedReportView *_view;
    QToolButton *_share;
    QToolButton *_filter;
};

#pragma once

// The operator report's page: the title "Operator Reporting", share and
// refresh in the app bar, the report's view below, the side drawer.

#include "app/ui/widget/menu_page_scaffold.h"

class OperatorReportView;
class QToolButton;

class OperatorReportPage : public MenuPageScaffold {
    Q_OBJECT
public:
    explicit OperatorReportPage(QWidget *parent = nullptr);

    OperatorReportView *view() const { return _view; }
    QToolButton *shareButton() const { return _share; }
    QToolButton *refreshButton() const { return _refresh; }

private:
    OperatorReportView *_view;
    QToolButton *_share;
    QToolButton *_refresh;
};

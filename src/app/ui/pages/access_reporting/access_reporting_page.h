#pragma once

// The card-reader report's page: the app bar with the report's title, the
// year and month choices, "Month Summary" and, on mobile, the filter
// button; the report's view below; the side drawer.

#include "app/ui/widget/menu_page_scaffold.h"

class AccessReportingView;
class MonthListDropDown;
class QToolButton;
class YearListDropDown;

class AccessReportingPage : public MenuPageScaffold {
    Q_OBJECT
public:
    explicit AccessReportingPage(QWidget *parent = nullptr);

    AccessReportingView *view() const { return _view; }
    YearListDropDown *yearDropDown() const { return _year; }
    MonthListDropDown *monthDropDown() const { return _month; }
    QToolButton *summaryButton() const { return _summary; }
    // Null on the desktop.
    QToolButton *filterButton() const { return _filter; }

private:
    AccessReportingView *_view;
    YearListDropDown *_year;
    MonthListDropDown *_month;
    QToolButton *_summary;
    QToolButton *_filter = nullptr;
};

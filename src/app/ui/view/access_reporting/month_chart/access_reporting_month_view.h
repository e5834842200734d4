#pragma once

// The card-reader report's screen body: the month chart card (in and out
// swipes per day; a double tap on a day opens its hours) and, on the
// desktop, the filter panel beside it. On mobile the filters open in a
// bottom sheet (openFilterSheet), which Submit closes after its request.
// Everything shown is read from AccessReportingController, looked up by
// type when the view is built (which creates the controller and starts its
// loads).

#include "app/ui/widget/bottom_sheet.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class AccessReportingController;
class AccessReportingFilters;
class MessageLabel;
class QFrame;
class QVBoxLayout;

class AccessReportingView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *kChartKey = "access_reporting_month_chart";

    explicit AccessReportingView(QWidget *parent = nullptr);

    const std::shared_ptr<AccessReportingController> &controller() const { return _controller; }
    // The desktop's filter panel; null on mobile.
    AccessReportingFilters *filters() const { return _filters; }
    QWidget *chart() const { return _chart; }
    // Over the chart: "No Records" or the last failure's message; hidden when all is well.
    MessageLabel *notice() const { return _notice; }
    BottomSheet *filterSheet() const { return _sheet; }

    // "Month Summary": the month table in a pop-up.
    void openMonthSummary();
    // The filters in a bottom sheet (mobile).
    void openFilterSheet();

    // Wider than 1600 pixels: the filter rows show their labels.
    static bool isWide(int windowWidth) { return windowWidth > 1600; }

protected:
    // A theme change draws the chart again in the new colours.
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeChart();
    void showNotice();
    void applyWidth();

    std::shared_ptr<AccessReportingController> _controller;
    QFrame *_chartCard;
    QVBoxLayout *_chartColumn;
    MessageLabel *_notice;
    QWidget *_chart = nullptr;
    AccessReportingFilters *_filters = nullptr;
    QPointer<BottomSheet> _sheet;
};

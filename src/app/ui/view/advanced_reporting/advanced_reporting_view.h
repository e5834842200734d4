#pragma once

// The water-leakage report's body: the report area (a busy bar, "No
// Records", the failure's message, or the chart), and the filter sheet with
// the seven level dropdowns (a side panel on the desktop, a sheet three
// quarters of the screen high on mobile). Everything shown follows
// AdvancedReportingController, looked up by type when the view is built
// (which creates it and starts the filter cascade).

#include "app/ui/widget/bottom_sheet.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class AdvancedReportingController;
class ReportStatusArea;

class AdvancedReportView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *kChartKey = "water_leakage_chart";

    explicit AdvancedReportView(QWidget *parent = nullptr);

    const std::shared_ptr<AdvancedReportingController> &controller() const { return _controller; }
    ReportStatusArea *area() const { return _area; }
    BottomSheet *filterSheet() const { return _sheet; }

    void openFilters();
    // Renders the chart on show and shares it; nothing without a chart.
    void renderChartAsImage();

protected:
    // A theme change draws the chart again in the new colours.
    void changeEvent(QEvent *event) override;

private:
    void showStatus();

    std::shared_ptr<AdvancedReportingController> _controller;
    ReportStatusArea *_area;
    QPointer<BottomSheet> _sheet;
};

#pragma once

// The water-leakage report's body: the report area (a busy bar, "No
// Records", the failure's message, or the chart), and the filter sheet with
// the seven level dropdowns (a side panel on the desktop, a sheet three
// quarters of the screen high on mobile). Everything shown follows
// AdvancedReportingController, looked up by type when the view is built
// (which creates it and starts the filter cascade).
//
// A view of the gallery's sample view base: its state holds the controller and
// builds the body at the end of the view's constructor; each change of the
// report's status, and each theme change, builds it again.

#include "app/ui/widget/bottom_sheet.h"
#include "gallery/model/sample_view.h"

#include <QPointer>

#include <memory>

class AdvancedReportingController;
class ReportStatusArea;

class AdvancedReportView : public SampleView {
    Q_OBJECT
public:
    static constexpr const char *kChartKey = "water_leakage_chart";

    explicit AdvancedReportView(QWidget *parent = nullptr);

    // Null when the state could not be made (its failure is shown instead).
    std::shared_ptr<AdvancedReportingController> controller() const;
    ReportStatusArea *area() const;
    BottomSheet *filterSheet() const { return _sheet; }

    void openFilters();
    // Renders the chart on show and shares it; nothing without a chart.
    void renderChartAsImage();

protected:
    std::unique_ptr<ViewState> createState() const override;
    // A theme change draws the chart again in the new colours.
    void changeEvent(QEvent *event) override;

private:
    QPointer<BottomSheet> _sheet;
};

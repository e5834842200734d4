#pragma once

// The operator report's screen body: the contract and report choices, the
// report band (a busy bar, "No Records", the failure's message, or the chart
// over months, whose double tap on a column opens the month or date
// drill-down), and a spacer. On mobile in landscape the choices are hidden.
// Everything shown follows OperatorReportController, looked up by type when
// the view is built (which creates it and starts its loads).
//
// A view of the gallery's sample view base: its state holds the controller and
// builds the body at the end of the view's constructor; each change of the
// report's status, and each theme change, builds it again (the band shows the
// new status, the chart is drawn anew).

#include "gallery/model/sample_view.h"

#include <QComboBox>

#include <memory>

class OperatorReportController;
class ReportStatusArea;

class ContractFilterDropdown : public QComboBox {
    Q_OBJECT
public:
    explicit ContractFilterDropdown(std::shared_ptr<OperatorReportController> controller,
                                    QWidget *parent = nullptr);

private:
    std::shared_ptr<OperatorReportController> _controller;
};

class ReportFilterDropdown : public QComboBox {
    Q_OBJECT
public:
    explicit ReportFilterDropdown(std::shared_ptr<OperatorReportController> controller,
                                  QWidget *parent = nullptr);

private:
    std::shared_ptr<OperatorReportController> _controller;
};

class OperatorReportView : public SampleView {
    Q_OBJECT
public:
    static constexpr const char *kChartKey = "operator_report_chart";

    explicit OperatorReportView(QWidget *parent = nullptr);

    // Null when the state could not be made (its failure is shown instead).
    std::shared_ptr<OperatorReportController> controller() const;
    QWidget *filterBand() const;
    ContractFilterDropdown *contracts() const;
    ReportFilterDropdown *reports() const;
    ReportStatusArea *reportBand() const;

    // Renders the chart on show and shares it; nothing without a chart.
    void share();
    // Loads the chosen report from the server.
    void refresh();

protected:
    std::unique_ptr<ViewState> createState() const override;
    // A theme change draws the chart again in the new colours.
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeFilters();
};

namespace operator_report {

// Renders the chart with this key and hands it to the controller's share;
// nothing when no cartesian chart has that key.
void shareChart(OperatorReportController &controller, const QString &chartKey, QWidget *from);

} // namespace operator_report

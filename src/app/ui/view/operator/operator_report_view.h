#pragma once

// The operator report's screen body: the contract and report choices, the
// report band (a busy bar, "No Records", the failure's message, or the chart
// over months, whose double tap on a column opens the month or date
// drill-down), and a spacer. On mobile in landscape the choices are hidden.
// Everything shown follows OperatorReportController, looked up by type when
// the view is built (which creates it and starts its loads).

#include <QComboBox>
#include <QWidget>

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

class OperatorReportView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *kChartKey = "operator_report_chart";

    explicit OperatorReportView(QWidget *parent = nullptr);

    const std::shared_ptr<OperatorReportController> &controller() const { return _controller; }
    QWidget *filterBand() const { return _filters; }
    ContractFilterDropdown *contracts() const { return _contracts; }
    ReportFilterDropdown *reports() const { return _reports; }
    ReportStatusArea *reportBand() const { return _band; }

    // Renders the chart on show and shares it; nothing without a chart.
    void share();
    // Loads the chosen report from the server.
    void refresh();

protected:
    // A theme change draws the chart again in the new colours.
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showStatus();
    void placeFilters();

    std::shared_ptr<OperatorReportController> _controller;
    QWidget *_filters;
    ContractFilterDropdown *_contracts;
    ReportFilterDropdown *_reports;
    ReportStatusArea *_band;
};

namespace operator_report {

// Renders the chart with this key and hands it to the controller's share;
// nothing when no cartesian chart has that key.
void shareChart(OperatorReportController &controller, const QString &chartKey, QWidget *from);

} // namespace operator_report

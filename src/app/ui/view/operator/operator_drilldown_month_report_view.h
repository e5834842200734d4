#pragma once

// One month of the operator report, by date, in the drill-down dialog: the
// chart (a double tap opens nothing here), share and refresh. The month is
// read from the device's store first; refresh asks the server. A month that
// fails or has no rows shows "No Records".

#include <QWidget>

#include <memory>

class OperatorReportController;
class QToolButton;
class ReportStatusArea;

class OperatorDrillDownMonthReportView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *kChartKey = "operator_month_chart";

    explicit OperatorDrillDownMonthReportView(const QString &yearMonth, QWidget *parent = nullptr);

    ReportStatusArea *body() const { return _body; }
    QToolButton *shareButton() const { return _share; }
    QToolButton *refreshButton() const { return _refresh; }
    bool isLoaded() const { return _loaded; }

    void share();
    // Loads the month again, from the server.
    void refresh();

signals:
    void loaded();

private:
    void load(bool useCache);
    void showResult(bool failed);

    QString _yearMonth;
    std::shared_ptr<OperatorReportController> _controller;
    ReportStatusArea *_body;
    QToolButton *_share;
    QToolButton *_refresh;
    bool _loaded = false;
    int _pending = 0;
};

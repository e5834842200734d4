#pragma once

// One day of the card-reader report: the hour-by-hour in and out chart of a
// day of the selected month, with the "Day Summary" table. The chart builder
// opens it in a dialog for a double-tapped day column. The day is requested
// once, when the view is built, with the report's selections of that moment;
// a day that fails or has nothing shows "No Records".

#include <QWidget>

#include <memory>

class AccessReportingController;
class ReportStatusArea;
class QToolButton;

class AccessReportingDrillDownReportView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *kChartKey = "access_reporting_day_chart";

    AccessReportingDrillDownReportView(qint64 day, const QString &title, QWidget *parent = nullptr);

    qint64 day() const { return _day; }
    ReportStatusArea *body() const { return _body; }
    QToolButton *summaryButton() const { return _summary; }
    // Done loading: the chart or "No Records" shows.
    bool isLoaded() const { return _loaded; }

    // "Day Summary": the hour table in a pop-up.
    void openDaySummary();

signals:
    void loaded();

private:
    void showResult();

    qint64 _day;
    std::shared_ptr<AccessReportingController> _controller;
    ReportStatusArea *_body;
    QToolButton *_summary;
    bool _loaded = false;
};

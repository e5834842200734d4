#pragma once

// One date of the operator report as a table, in the drill-down dialog: the
// rows as expandable cards (heading: the first key and value; subtitle: the
// subtitle keys; details: the rest) or as a data grid, with a search over
// the values. The mode and the search live in the controller: the mode
// stays for the next drill-down, the search is cleared when the view goes.
// The date is read from the device's store first; refresh asks the server.
// A date that fails or has no rows shows "No Records".

#include "app/data/model/report_rows.h"

#include <QWidget>

#include <memory>

class CardGrid;
class DataGrid;
class OperatorReportController;
class QLabel;
class QToolButton;
class ReportStatusArea;

class OperatorDrillDownDateReportView : public QWidget {
    Q_OBJECT
public:
    OperatorDrillDownDateReportView(const QString &date, const QString &title, QWidget *parent = nullptr);
    ~OperatorDrillDownDateReportView() override;

    ReportStatusArea *body() const { return _body; }
    QToolButton *viewSwitch() const { return _switch; }
    QToolButton *refreshButton() const { return _refresh; }
    // The card list or the grid on show, else null.
    CardGrid *cards() const { return _cards; }
    DataGrid *grid() const { return _grid; }
    bool isLoaded() const { return _loaded; }

    void toggleView();
    void refresh();

    // The nine keys shown under a card's heading.
    static bool isSubtitleKey(const QString &key);
    // "Key Name: value" of the row's first entry.
    static QString buildTitle(const ReportRow &row);
    // The subtitle and the detail cells of a row, labels in title case.
    static ReportRow buildSubtitle(const ReportRow &row);
    static ReportRow buildChildren(const ReportRow &row);

signals:
    void loaded();

private:
    void load(bool useCache);
    void showResult(bool failed);
    void showRows();
    void paintSwitch();

    QString _date;
    QString _title;
    std::shared_ptr<OperatorReportController> _controller;
    ReportStatusArea *_body;
    QToolButton *_switch;
    QToolButton *_refresh;
    CardGrid *_cards = nullptr;
    DataGrid *_grid = nullptr;
    bool _loaded = false;
    int _pending = 0;
};

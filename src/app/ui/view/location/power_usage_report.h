#pragma once

// The report part of both power usage screens: a frame with the report's
// title and the card/grid switch, over either the searchable card list or
// the searchable, sortable data grid. The search text, the filtered rows and
// the mode live in the controller's screen state, so they survive a rebuild;
// a new report keeps the search text and applies it to its rows.

#include "app/controller/location/power_usage_selection.h"
#include "app/data/model/report_rows.h"

#include <QFrame>

#include <functional>

class CardGrid;
class DataGrid;
class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace boxstore {
struct MapEntry;
}

class PowerUsageReport : public QFrame {
    Q_OBJECT
public:
    struct Options {
        // The switch as a text button ("Grid View"/"Card View") or an icon only.
        bool textSwitch = true;
        // The search field's label; empty for none.
        QString searchLabel;
        // Columns the grid does not show (still searched).
        QStringList hiddenColumns;
        // One card of the list.
        std::function<QWidget *(const ReportRow &)> card;
    };

    PowerUsageReport(const QString &title, QList<ReportRow> rows, power_usage::ScreenState &screen,
                     Options options, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return _title; }
    QAbstractButton *viewSwitch() const { return _switch; }
    // The card list or the grid, whichever shows.
    CardGrid *cardList() const { return _cards; }
    DataGrid *grid() const { return _grid; }

    void toggleView();

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildBody();
    void paintSwitch();
    void search(const QString &text);

    QList<ReportRow> _rows;
    power_usage::ScreenState &_screen;
    Options _options;
    QLabel *_title;
    QAbstractButton *_switch;
    QVBoxLayout *_layout;
    QWidget *_body = nullptr;
    CardGrid *_cards = nullptr;
    DataGrid *_grid = nullptr;
};

namespace power_usage {

// The stored rows of a report as shown: keys in the server's order, values as text.
QList<ReportRow> reportRows(const std::vector<std::vector<boxstore::MapEntry>> &rows);

// A cell's value as shown: a number with decimals in the user's number
// format ("4827.18" reads "4.827,18" to a 1.234,56 user), anything else as sent.
QString shownValue(const QString &text);

// Cells of a card: the title-cased key as label, the value as shown.
ReportRow labelledCells(const ReportRow &entries);

// 2 label/value cells a line on mobile platforms, 4 elsewhere.
int cellColumns();

} // namespace power_usage

#pragma once

// The report data grid: a table whose columns are the keys of the report's
// first row (headers in title case) and whose rows are the report rows that
// pass the search. A header click sorts by that column: cells that are numbers
// by their value ("9" < "10" < "100"; a kWh column must not read 19,016.33
// before 3,019.72), also with a sign, unit or currency and in German or Arabic
// writing ("−12,9 %", "١٢٫٥٪", "SAR 1,500"; see number_text.h), before the
// other texts, which compare by their UTF-16 code units; a second click reverses, a click on another column
// sorts by that one alone; there is no unsorted third state. A cell-text function may change how a value
// reads (a number in the user's format); sorting and search use the value as the row holds it. Rows are 50
// high, columns as wide as their content, lines run between rows only, nothing is selectable, scroll bars
// always show on the desktop. Hidden columns are not shown but still searched. A new search starts unsorted
// again, as a new set of rows.
//
// \code
//   auto *grid = new DataGrid;
//   grid->setHiddenColumns({QStringLiteral("device_id")});
//   grid->setRows(reportRowsFromJson(report.tableData));
//   connect(grid->searchField(), &QLineEdit::textChanged, grid, &DataGrid::setSearchText);
// \endcode

#include "app/data/model/report_rows.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>

class QTableView;
class SearchField;

class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    using CellText = std::function<QString(const QString &)>;

    // columns: the keys shown as columns, in order.
    void reset(const QStringList &columns, const QList<ReportRow> &rows);
    // How a value reads in its cell; the value as it is when not set.
    void setCellText(CellText cellText) { _cellText = std::move(cellText); }
    const QStringList &columns() const { return _columns; }
    const ReportRow &rowAt(int row) const { return _rows.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stable sort by the values of the column's key: numbers by value, then texts.
    void sort(int column, Qt::SortOrder order) override;

private:
    QStringList _columns;
    QList<ReportRow> _rows;
    CellText _cellText;
};

class DataGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 50;
    static constexpr int kCellMargin = 10;

    // searchLabel: the search field's placeholder; the field is shown above
    // the table unless hideSearch() is called.
    explicit DataGrid(const QString &searchLabel = {}, QWidget *parent = nullptr);

    // All rows of the report; the columns come from its first row.
    void setRows(const QList<ReportRow> &rows);
    void setHiddenColumns(const QStringList &keys);
    // How a value reads in its cell (set before the rows).
    void setCellText(DataGridModel::CellText cellText);
    void setSearchText(const QString &text);
    void hideSearch();
    // Header clicks sort unless turned off (grids whose rows keep the server's order).
    void setSortable(bool sortable) { _sortable = sortable; }

    QTableView *table() const { return _table; }
    SearchField *searchField() const { return _search; }
    DataGridModel *model() const { return _model; }
    // The column shown for a key, or -1.
    int columnOf(const QString &key) const;
    // The sorted column and order; column -1 while unsorted.
    int sortColumn() const { return _sortColumn; }
    Qt::SortOrder sortOrder() const { return _sortOrder; }
    // The texts of a column on show, top to bottom.
    QStringList columnTexts(const QString &key) const;

signals:
    void searchTextChanged(const QString &text);

private:
    void rebuild();
    void headerClicked(int section);

    QList<ReportRow> _allRows;
    QStringList _hidden;
    QString _searchText;
    bool _sortable = true;
    int _sortColumn = -1;
    Qt::SortOrder _sortOrder = Qt::AscendingOrder;
    SearchField *_search;
    QTableView *_table;
    DataGridModel *_model;
};

#pragma once

// Server table rows as the report screens show them: each row keeps the
// server's key order, every value already turned into its text. The grids,
// card lists and their search read this form.
//
// \code
//   QList<ReportRow> rows = reportRowsFromJson(answer.at("table_data").as_array());
//   QList<ReportRow> shown = filterRows(rows, searchText); // "150" finds 1500
// \endcode

#include <QList>
#include <QString>
#include <QStringList>

#include "boxstore/value.h"

#include <boost/json/fwd.hpp>

struct RowCell {
    QString key;
    QString text;
};
using ReportRow = QList<RowCell>;

// An integer as its digits, a fraction in its shortest exact form with at
// least one digit after the point (2.0, 1500.5), true/false, null, a text as is;
// an object or array as its compact JSON.
QString jsonValueText(const boost::json::value &value);

ReportRow reportRowFromJson(const boost::json::object &object);
// A stored row (a map with text keys), each value as jsonValueText gives it.
ReportRow reportRowFromMap(const boxstore::ValueMap &map);
// Every element that is an object, in order; other elements are skipped.
QList<ReportRow> reportRowsFromJson(const boost::json::array &array);

// The row's text under key; empty when the row has no such key.
QString rowText(const ReportRow &row, const QString &key);
QStringList rowKeys(const ReportRow &row);

// Whether any value (not key) of the row, lower-cased, contains the lower-cased search.
bool rowMatchesSearch(const ReportRow &row, const QString &search);
// The rows that match, in their order; all rows for an empty search.
QList<ReportRow> filterRows(const QList<ReportRow> &rows, const QString &search);

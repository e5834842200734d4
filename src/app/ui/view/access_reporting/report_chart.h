#pragma once

// The card-reader report's charts, drawn by the shared chart builder from an
// answer's widget record: the month (a column pair per day) or the day (the
// in and out columns per hour).

#include <QString>

class QWidget;
struct AccessReportingModel;

namespace access_reporting {

// The answer's first widget record with its month or hour points.
// isDrillDown: a double tap on a day opens that day's view.
QWidget *reportChart(const AccessReportingModel &report, QWidget *context, const QString &chartKey,
                     bool isDrillDown);
// The month chart before any answer: its axes without series.
QWidget *emptyMonthChart(QWidget *context, const QString &chartKey);

} // namespace access_reporting

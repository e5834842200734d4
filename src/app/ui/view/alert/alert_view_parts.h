#pragma once

// Small pieces that the alert card and the alert pages share.

#include <QSize>
#include <QString>

#include <memory>

class QLabel;
class QWidget;
struct UserAlertNotificationListModel;

namespace charts {
class TooltipBehavior;
}

namespace navigation {
class Navigator;
}

namespace alert_view_parts {

// The navigator, or null (with a log line) when none is registered.
navigation::Navigator *navigator();

// The size of the window the pages are shown in; the primary screen's
// available size while there is no such window.
QSize pageWindowSize();

// A plain text centred in its area (empty and error states).
QLabel *centredText(const QString &text, const char *objectName, QWidget *parent = nullptr);

// A centred busy indicator.
QWidget *spinner(QWidget *parent = nullptr);

// The tooltip settings of an alert's chart: no header line, no marker.
std::unique_ptr<charts::TooltipBehavior> alertTooltip();
// A key no other chart on screen has, so that a capture finds this one.
QString uniqueChartKey(const QString &prefix, qint64 alertId);
// The alert's first widget with its first point list, drawn by the chart
// builder under chartKey for the alert (not a drill-down, not full screen).
// The alert must have a widget.
QWidget *alertChart(const charts::TooltipBehavior *tooltip, const UserAlertNotificationListModel &alert,
                    QWidget *context, const QString &chartKey);

} // namespace alert_view_parts

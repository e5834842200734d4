#pragma once

// Small pieces that the alert card and the alert pages share.

#include <QSize>
#include <QString>

class QLabel;
class QWidget;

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

} // namespace alert_view_parts

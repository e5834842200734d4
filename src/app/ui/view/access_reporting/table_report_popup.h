#pragma once

// The summary pop-up of the card-reader report: a dialog with its close
// button, the header row (name, "Total In", "Total Out", "Difference") over
// the rows of buildReport, column over column in either direction, which rebuild whenever rebuildRows() is
// called (the opener ties it to the answer the rows are read from).
//
// \code
//   auto *popup = new PopupDialogWidget(texts.day(), [this] { return monthRows(); }, this);
//   controller.monthReport.watch(popup, [popup](const auto &) { popup->rebuildRows(); });
//   popup->showPopup();
// \endcode

#include "app/ui/view/access_reporting/widgets.h"

#include <QDialog>

struct AccessReportingModel;

class PopupDialogWidget : public QDialog {
    Q_OBJECT
public:
    // host: the view that opens the pop-up; the application window it belongs to gives the
    // table's size (also when the host sits in a drill-down dialog).
    PopupDialogWidget(const QString &name, BuildReport buildReport, QWidget *host);

    void rebuildRows();
    // Shows the pop-up through the navigator (a click outside closes it).
    void showPopup();
    TableHeaderCard *header() const { return _header; }
    TableDataCard *data() const { return _data; }
    IconCloseButton *closeButton() const { return _close; }

private:
    TableHeaderCard *_header;
    TableDataCard *_data;
    IconCloseButton *_close;
};

namespace access_reporting {

// The rows of the month table: per day, y in, y1 out, y - y1.
QList<SummaryRow> monthRows(const AccessReportingModel *report);
// The rows of the day table: per hour, the sums of the in and out lists.
QList<SummaryRow> hourRows(const AccessReportingModel *report);

} // namespace access_reporting

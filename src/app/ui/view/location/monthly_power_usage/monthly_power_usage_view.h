#pragma once

// The monthly power usage screen: the power usage of a building's devices
// over two chosen months, as framed device cards (each with a button to the
// device's daily comparison chart) or as a sortable grid. In alert mode the
// table is the alert's, the filters are hidden, and the rows the server
// flags ("higer_percentage_flag" true) are framed in red. All state lives in
// MonthlyPowerUsageController.
//
// A view of the gallery's sample view base: its state (holding the controller,
// looked up by type when the state is made; the page looks it up first with
// the route's arguments) builds the screen at the end of the view's
// constructor and follows the controller's status from then on.

#include "app/data/model/report_rows.h"
#include "app/data/service/location/annual_power_usage_service.h"

#include "gallery/model/sample_view.h"

#include <memory>

class MonthlyPowerUsageController;
class PowerUsageScreen;

class MonthlyPowerUsageView : public SampleView {
    Q_OBJECT
public:
    explicit MonthlyPowerUsageView(QWidget *parent = nullptr);

    // Null when the state could not be made (its failure is shown instead).
    PowerUsageScreen *screen() const;
    std::shared_ptr<MonthlyPowerUsageController> controller() const;

    // The card of one device row.
    QWidget *card(const ReportRow &row) const;
    // The chart page's values for a row: the five choices and the device in
    // filter mode, the alert and the device in alert mode; ids that do not
    // parse give 0.
    MonthlyPowerUsageQuery chartQuery(const ReportRow &row) const;
    // Opens the daily comparison chart of a row, unless one is on top already.
    void openChart(const ReportRow &row) const;

    static bool isSubtitleKey(const QString &key);

protected:
    std::unique_ptr<ViewState> createState() const override;
};

#pragma once

// The annual power usage screen: the building, value type and year filters,
// and the report of one building, value type and year as expandable cards
// or as a sortable grid. All state lives in AnnualPowerUsageController.
//
// A view of the gallery's sample view base: its state (holding the controller,
// looked up by type when the state is made) builds the screen at the end of the
// view's constructor and follows the controller's status from then on.

#include "app/data/model/report_rows.h"
#include "gallery/model/sample_view.h"

#include <memory>

class AnnualPowerUsageController;
class LabelValueCard;
class PowerUsageScreen;

class AnnualPowerUsageView : public SampleView {
    Q_OBJECT
public:
    explicit AnnualPowerUsageView(QWidget *parent = nullptr);

    // Null when the state could not be made (its failure is shown instead).
    PowerUsageScreen *screen() const;
    std::shared_ptr<AnnualPowerUsageController> controller() const;

    // A card of one report row: titled by its first value, with the meter,
    // projected and percentage values (numbers formatted) always shown and
    // the others once expanded.
    static LabelValueCard *card(const ReportRow &row);
    // Keys shown under the title: those containing "meter", "projected" or "percentage".
    static bool isSubtitleKey(const QString &key);

protected:
    std::unique_ptr<ViewState> createState() const override;
};

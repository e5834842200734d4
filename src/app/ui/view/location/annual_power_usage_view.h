#pragma once

// The annual power usage screen: the building, value type and year filters,
// and the report of one building, value type and year as expandable cards
// or as a sortable grid. All state lives in AnnualPowerUsageController.

#include "app/data/model/report_rows.h"
#include <QWidget>

#include <memory>

class AnnualPowerUsageController;
class LabelValueCard;
class PowerUsageScreen;

class AnnualPowerUsageView : public QWidget {
    Q_OBJECT
public:
    explicit AnnualPowerUsageView(std::shared_ptr<AnnualPowerUsageController> controller,
                                  QWidget *parent = nullptr);

    PowerUsageScreen *screen() const { return _screen; }

    // A card of one report row: titled by its first value, with the meter,
    // projected and percentage values (numbers formatted) always shown and
    // the others once expanded.
    static LabelValueCard *card(const ReportRow &row);
    // Keys shown under the title: those containing "meter", "projected" or "percentage".
    static bool isSubtitleKey(const QString &key);

private:
    std::shared_ptr<AnnualPowerUsageController> _controller;
    PowerUsageScreen *_screen;
};

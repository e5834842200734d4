#pragma once

// The annual power usage screen's state: the building, value type and year
// choices, the last report, and the status the screen shows.
//
// The filter lists are fetched once, at the start; the first building, the
// first value type and the last year are then chosen, which sends exactly one
// report request. Every later change of a choice loads the report again; a
// choice set to the item already chosen loads nothing. An answer for a
// choice the user has since left is dropped.
//
// Failures never leave a spinner running: a failed filter or report request,
// or an answer that cannot be read, shows the error status with its message,
// and the screen's sync action retries what failed (the filters when they
// never arrived, else the report).

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/controller/location/power_usage_selection.h"
#include "app/core/observable.h"
#include "app/data/model/location/annual_power_usage_model.h"
#include "app/data/model/location/power_usage_filter_items.h"

#include <memory>
#include <vector>

class AnnualPowerUsageRepository;

class AnnualPowerUsageController : public BaseController {
    Q_OBJECT
public:
    using Status = LoadStatus<std::shared_ptr<AnnualPowerUsageModel>>;
    template <class T> using Items = std::vector<std::shared_ptr<T>>;

    explicit AnnualPowerUsageController(std::shared_ptr<AnnualPowerUsageRepository> repository);

    // Registers the choice watchers and starts getFilter.
    void onInit() override;

    // Fetches the filter lists and makes the first choices. Never throws.
    QCoro::Task<> getFilter();
    // Loads the report of the three choices; nothing while one is missing.
    // Never throws.
    QCoro::Task<> loadData();
    // The screen's sync action: the filters again when they failed, else the report.
    QCoro::Task<> sync();

    core::Observable<Status> status;
    // The last answer that had rows.
    core::Observable<std::shared_ptr<AnnualPowerUsageModel>> annualPowerUsageModel;
    core::Observable<Items<UserBuildingsList>> userBuildingsList;
    core::Observable<std::shared_ptr<UserBuildingsList>> selectedUserBuilding;
    core::Observable<Items<ValueTypesList>> valueTypesList;
    core::Observable<std::shared_ptr<ValueTypesList>> selectedValueType;
    core::Observable<Items<YearList>> yearList;
    core::Observable<std::shared_ptr<YearList>> selectedYear;

    power_usage::ScreenState screen;

private:
    std::shared_ptr<AnnualPowerUsageRepository> _repository;
    core::GenerationGuard _loads;
    bool _filtersFailed = false;
};

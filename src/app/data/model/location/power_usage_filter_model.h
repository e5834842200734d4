#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/location/power_usage_filter_items.h"

#include <memory>
#include <optional>
#include <vector>

template <class Item> using FilterItems = std::optional<std::vector<std::shared_ptr<Item>>>;

// The choices of the annual power usage filters; a list the server did not
// send stays absent, which differs from an empty list.
struct AnnualPowerUsageFilterModel {
    FilterItems<CompanyList> companyList;
    FilterItems<UserBuildingsList> userBuildingsList;
    FilterItems<ValueTypesList> valueTypesList;
    FilterItems<YearList> yearList;
};

struct MonthlyPowerUsageFilterModel {
    FilterItems<CompanyList> companyList;
    FilterItems<UserBuildingsList> userBuildingsList;
    FilterItems<YearList> yearList;
    FilterItems<MonthList> monthList;
};

class AnnualPowerUsageFilterModelAdapter final
    : public record_layout::RecordAdapter<AnnualPowerUsageFilterModel> {
public:
    AnnualPowerUsageFilterModelAdapter();
};

class MonthlyPowerUsageFilterModelAdapter final
    : public record_layout::RecordAdapter<MonthlyPowerUsageFilterModel> {
public:
    MonthlyPowerUsageFilterModelAdapter();
};

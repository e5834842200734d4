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

    // Each list absent when its key is missing or null; an element that is
    // not an object, or a field of the wrong type, fails (record::JsonError).
    static AnnualPowerUsageFilterModel fromJson(const boost::json::object &json);
};

struct MonthlyPowerUsageFilterModel {
    FilterItems<CompanyList> companyList;
    FilterItems<UserBuildingsList> userBuildingsList;
    FilterItems<YearList> yearList;
    FilterItems<MonthList> monthList;

    static MonthlyPowerUsageFilterModel fromJson(const boost::json::object &json);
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

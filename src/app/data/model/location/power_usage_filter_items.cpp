#include "app/data/model/location/power_usage_filter_items.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

constexpr auto kCompanyListFields = describe<CompanyList>(
    "CompanyList",
    boxField(&CompanyList::companyId,  0,   box::orEmpty()),
    boxField(&CompanyList::name,       1,   box::orEmpty()));

constexpr auto kUserBuildingsListFields = describe<UserBuildingsList>(
    "UserBuildingsList",
    boxField(&UserBuildingsList::buildingId,    0,   box::orEmpty()),
    boxField(&UserBuildingsList::buildingName,  1,   box::orEmpty()));

constexpr auto kValueTypesListFields = describe<ValueTypesList>(
    "ValueTypesList",
    boxField(&ValueTypesList::id,        0,   box::orEmpty()),
    boxField(&ValueTypesList::bvoTitle,  1,   box::orEmpty()));

constexpr auto kYearListFields = describe<YearList>(
    "YearList",
    boxField(&YearList::id,  0,   box::orEmpty()));

constexpr auto kMonthListFields = describe<MonthList>(
    "MonthList",
    boxField(&MonthList::id,  0,   box::orEmpty()));

} // namespace

CompanyListAdapter::CompanyListAdapter() : RecordAdapter(25, kCompanyListFields) {}

UserBuildingsListAdapter::UserBuildingsListAdapter() : RecordAdapter(26, kUserBuildingsListFields) {}

ValueTypesListAdapter::ValueTypesListAdapter() : RecordAdapter(27, kValueTypesListFields) {}

YearListAdapter::YearListAdapter() : RecordAdapter(28, kYearListFields) {}

MonthListAdapter::MonthListAdapter() : RecordAdapter(37, kMonthListFields) {}

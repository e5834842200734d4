#include "app/data/model/location/power_usage_filter_items.h"

using namespace record_layout;

CompanyListAdapter::CompanyListAdapter()
    : RecordAdapter(25, "CompanyList",
                    {absentable(0, &CompanyList::companyId), absentable(1, &CompanyList::name)})
{
}

UserBuildingsListAdapter::UserBuildingsListAdapter()
    : RecordAdapter(
          26, "UserBuildingsList",
          {absentable(0, &UserBuildingsList::buildingId), absentable(1, &UserBuildingsList::buildingName)})
{
}

ValueTypesListAdapter::ValueTypesListAdapter()
    : RecordAdapter(27, "ValueTypesList",
                    {absentable(0, &ValueTypesList::id), absentable(1, &ValueTypesList::bvoTitle)})
{
}

YearListAdapter::YearListAdapter() : RecordAdapter(28, "YearList", {absentable(0, &YearList::id)}) {}

MonthListAdapter::MonthListAdapter() : RecordAdapter(37, "MonthList", {absentable(0, &MonthList::id)}) {}

/*
 * Describes the choices of the power usage filters, one field table per item type. Both fromJson
 * and toJson of a type run on its table, and its adapter receives the same table, so a change to a
 * table reaches the JSON and the stored form together. Fields are optional texts, which keeps an
 * absent key apart from an empty text.
 */
#include "app/data/model/location/power_usage_filter_items.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

// The number after each JSON key is the field's place in the stored record; changing one makes
// records already stored read into the wrong field.
constexpr auto kCompanyListFields = describe<CompanyList>(
    "CompanyList",
    field(&CompanyList::companyId,  "company_id",  0,   json::orEmpty(),  box::orEmpty()),
    field(&CompanyList::name,       "name",        1,   json::orEmpty(),  box::orEmpty()));

constexpr auto kUserBuildingsListFields = describe<UserBuildingsList>(
    "UserBuildingsList",
    field(&UserBuildingsList::buildingId,    "building_id",    0,   json::orEmpty(),  box::orEmpty()),
    field(&UserBuildingsList::buildingName,  "building_name",  1,   json::orEmpty(),  box::orEmpty()));

constexpr auto kValueTypesListFields = describe<ValueTypesList>(
    "ValueTypesList",
    field(&ValueTypesList::id,        "id",         0,   json::orEmpty(),  box::orEmpty()),
    field(&ValueTypesList::bvoTitle,  "bvo_title",  1,   json::orEmpty(),  box::orEmpty()));

constexpr auto kYearListFields = describe<YearList>(
    "YearList",
    field(&YearList::id,  "id",  0,   json::orEmpty(),  box::orEmpty()));

// The name has a JSON key but no box number. An answer with id "3" and name "March" fills both,
// yet after storing and reading back only the id "3" is left.
constexpr auto kMonthListFields = describe<MonthList>(
    "MonthList",
    field(&MonthList::id,       "id",    0,   json::orEmpty(),  box::orEmpty()),
    jsonField(&MonthList::name, "name",       json::orEmpty()));

} // namespace

CompanyList CompanyList::fromJson(const boost::json::object &json) { return kCompanyListFields.fromJson(json); }
boost::json::object CompanyList::toJson() const { return kCompanyListFields.toJson(*this); }

UserBuildingsList UserBuildingsList::fromJson(const boost::json::object &json)
{
    return kUserBuildingsListFields.fromJson(json);
}
boost::json::object UserBuildingsList::toJson() const { return kUserBuildingsListFields.toJson(*this); }

ValueTypesList ValueTypesList::fromJson(const boost::json::object &json) { return kValueTypesListFields.fromJson(json); }
boost::json::object ValueTypesList::toJson() const { return kValueTypesListFields.toJson(*this); }

YearList YearList::fromJson(const boost::json::object &json) { return kYearListFields.fromJson(json); }
boost::json::object YearList::toJson() const { return kYearListFields.toJson(*this); }

// This is where a month gets its name; the adapter's read cannot supply it.
MonthList MonthList::fromJson(const boost::json::object &json) { return kMonthListFields.fromJson(json); }
boost::json::object MonthList::toJson() const { return kMonthListFields.toJson(*this); }

// The five adapters here pass distinct numbers, 25 to 28 and 37; a new adapter must not reuse one.
CompanyListAdapter::CompanyListAdapter() : RecordAdapter(25, kCompanyListFields) {}

UserBuildingsListAdapter::UserBuildingsListAdapter() : RecordAdapter(26, kUserBuildingsListFields) {}

ValueTypesListAdapter::ValueTypesListAdapter() : RecordAdapter(27, kValueTypesListFields) {}

YearListAdapter::YearListAdapter() : RecordAdapter(28, kYearListFields) {}

MonthListAdapter::MonthListAdapter() : RecordAdapter(37, kMonthListFields) {}

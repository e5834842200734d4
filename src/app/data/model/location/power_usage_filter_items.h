#pragma once

#include "app/data/box/record_layout.h"

#include <QString>

#include <boost/json/object.hpp>

#include <optional>

// Items of the power usage filters, as the server sends them (ids are
// decimal numbers written as text). Every field is an optional text: a
// missing or null key leaves it absent, a value of another JSON type fails
// the item (record::JsonError). An item made empty (all fields absent) is
// the "nothing chosen yet" of a year or month choice.

struct CompanyList {
    std::optional<QString> companyId;
    std::optional<QString> name;

    static CompanyList fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

struct UserBuildingsList {
    std::optional<QString> buildingId;
    std::optional<QString> buildingName;

    static UserBuildingsList fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

struct ValueTypesList {
    std::optional<QString> id;
    std::optional<QString> bvoTitle;

    static ValueTypesList fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

struct YearList {
    std::optional<QString> id;

    static YearList fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// Only the id is stored; the name is absent after a read.
struct MonthList {
    std::optional<QString> id;
    std::optional<QString> name;

    static MonthList fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

class CompanyListAdapter final : public record_layout::RecordAdapter<CompanyList> {
public:
    CompanyListAdapter();
};

class UserBuildingsListAdapter final : public record_layout::RecordAdapter<UserBuildingsList> {
public:
    UserBuildingsListAdapter();
};

class ValueTypesListAdapter final : public record_layout::RecordAdapter<ValueTypesList> {
public:
    ValueTypesListAdapter();
};

class YearListAdapter final : public record_layout::RecordAdapter<YearList> {
public:
    YearListAdapter();
};

class MonthListAdapter final : public record_layout::RecordAdapter<MonthList> {
public:
    MonthListAdapter();
};

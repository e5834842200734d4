#pragma once

#include "app/data/box/record_layout.h"

#include <QString>

#include <optional>

// Items of the power usage filters, as the server sends them (ids are
// decimal numbers written as text).

struct CompanyList {
    std::optional<QString> companyId;
    std::optional<QString> name;
};

struct UserBuildingsList {
    std::optional<QString> buildingId;
    std::optional<QString> buildingName;
};

struct ValueTypesList {
    std::optional<QString> id;
    std::optional<QString> bvoTitle;
};

struct YearList {
    std::optional<QString> id;
};

// Only the id is stored; the name is absent after a read.
struct MonthList {
    std::optional<QString> id;
    std::optional<QString> name;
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

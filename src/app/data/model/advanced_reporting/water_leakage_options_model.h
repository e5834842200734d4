#pragma once

// The water-leakage report's answers: the options of its seven filter
// levels (value type, company, building, tower, floor, office, device) and
// the average comparison chart. None is stored. A value of the wrong JSON
// type fails the whole answer (record::JsonError).

#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"

#include <QString>

#include <boost/json/fwd.hpp>

#include <array>
#include <memory>
#include <vector>

namespace water_leakage {

// The filter levels, top to bottom.
enum class Level { valueType, company, building, tower, floor, office, device };
inline constexpr int kLevelCount = 7;

// One entry of a level. Items have no equality: an item read from a new
// answer always differs from one held before.
struct OptionItem {
    QString id;   // "id"; "" when absent. What the client sends back.
    QString name; // "name"; "unknown" when absent. What the entry shows.

    static OptionItem fromJson(const boost::json::object &json);
};

// The seven item records share one shape.
using BvoValueTypeList = OptionItem;
using CompanyList = OptionItem;
using BuildingList = OptionItem;
using BuildingTowerList = OptionItem;
using BuildingFloorList = OptionItem;
using BuildingOfficeList = OptionItem;
using DeviceList = OptionItem;

using Item = std::shared_ptr<const OptionItem>;
using Items = std::vector<Item>;

// The answer's list key of a level ("bvo_value_type_list", "company_list", ...).
const char *listKey(Level level);

} // namespace water_leakage

struct WaterLeakageOptionsModel {
    bool companyDropdown = false;
    // One list per level, in level order; a list missing, null or not an
    // array is empty.
    std::array<water_leakage::Items, water_leakage::kLevelCount> lists;

    const water_leakage::Items &list(water_leakage::Level level) const { return lists[size_t(level)]; }

    static WaterLeakageOptionsModel fromJson(const boost::json::object &json);
};

// The report: nothing, or one widget record and its point list. chart7
// gives x the row's x-axis title, y its value and the second series its
// average; chart29 x the row's month-day and y its value; any other kind x
// the month-day, y the day total and yValue the night total.
struct WaterLeakageAverageComparisionReportModel {
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    std::vector<std::vector<std::shared_ptr<ChartSampleData>>> chartSampleData;

    static WaterLeakageAverageComparisionReportModel fromJson(const boost::json::object &json);
};

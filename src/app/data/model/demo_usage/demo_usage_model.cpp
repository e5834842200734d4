#include "app/data/model/demo_usage/demo_usage_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

constexpr auto kDemoUsageModelFields = describe<DemoUsageModel>(
    "DemoUsageModel",
    boxField(&DemoUsageModel::title,               0,   box::required()),
    boxField(&DemoUsageModel::data,                1,   box::required()),
    boxField(&DemoUsageModel::status,              2,   box::required()),
    boxField(&DemoUsageModel::yLabel,              3,   box::orDefault("Value")),
    boxField(&DemoUsageModel::basicWidgetId,       4,   box::orDefault(BasicWidgetId::none)),
    boxField(&DemoUsageModel::graphs,              5,   box::orEmpty()),
    boxField(&DemoUsageModel::basicWidgetGroupId,  6,   box::orDefault(BasicWidgetGroupId::none)),
    boxField(&DemoUsageModel::gauge,               7,   box::orDefault(&DemoUsageGaugeModelData::zero)),
    boxField(&DemoUsageModel::text,                8,   box::orEmpty()),
    boxField(&DemoUsageModel::titleField,          9,   box::orEmpty()),
    boxField(&DemoUsageModel::valueField,          10,  box::orDefault(0.0)),
    boxField(&DemoUsageModel::pieData,             11,  box::orEmpty()),
    boxField(&DemoUsageModel::barData,             12,  box::orEmpty()),
    boxField(&DemoUsageModel::lineData,            13,  box::orEmpty()),
    boxField(&DemoUsageModel::categoryField,       14,  box::orEmpty()),
    boxField(&DemoUsageModel::picture,             15,  box::orEmpty()),
    boxField(&DemoUsageModel::widget,              16,  box::orEmpty()),
    boxField(&DemoUsageModel::month1,              17,  box::orEmpty()),
    boxField(&DemoUsageModel::month2,              18,  box::orEmpty()));

constexpr auto kDemoUsageModelDataFields = describe<DemoUsageModelData>(
    "DemoUsageModelData",
    boxField(&DemoUsageModelData::dailyValue,                0,   box::orEmpty()),
    boxField(&DemoUsageModelData::dayTotal,                  1,   box::orEmpty()),
    boxField(&DemoUsageModelData::nightTotal,                2,   box::orEmpty()),
    boxField(&DemoUsageModelData::avgDay,                    3,   box::orEmpty()),
    boxField(&DemoUsageModelData::avgDay2,                   4,   box::orEmpty()),
    boxField(&DemoUsageModelData::date,                      5,   box::orEmpty()),
    boxField(&DemoUsageModelData::areaDailyValue,            6,   box::orDefault(0.0)),
    boxField(&DemoUsageModelData::peopleCapacityDailyValue,  7,   box::orDefault(0.0)),
    boxField(&DemoUsageModelData::name,                      8,   box::orDefault("")),
    boxField(&DemoUsageModelData::value,                     9,   box::orDefault(0.0)),
    boxField(&DemoUsageModelData::average,                   10,  box::orDefault(0.0)),
    boxField(&DemoUsageModelData::xaxisTitle,                11,  box::orDefault("")),
    boxField(&DemoUsageModelData::yearMonth,                 12,  box::orDefault("")),
    boxField(&DemoUsageModelData::valI,                      13,  box::orEmpty()),
    boxField(&DemoUsageModelData::name1,                     14,  box::orEmpty()),
    boxField(&DemoUsageModelData::name2,                     15,  box::orEmpty()),
    boxField(&DemoUsageModelData::value1,                    16,  box::orDefault(0.0)),
    boxField(&DemoUsageModelData::value2,                    17,  box::orDefault(0.0)),
    boxField(&DemoUsageModelData::value3,                    18,  box::orDefault(0.0)),
    boxField(&DemoUsageModelData::valueIn,                   19,  box::orEmpty()),
    boxField(&DemoUsageModelData::valueOut,                  20,  box::orEmpty()));

constexpr auto kGraphsDataFields = describe<GraphsData>(
    "GraphsData",
    boxField(&GraphsData::valueField,  0,   box::required()),
    boxField(&GraphsData::title,       1,   box::required()),
    boxField(&GraphsData::color,       2,   box::orEmpty()));

constexpr auto kDemoUsageGaugeModelDataFields = describe<DemoUsageGaugeModelData>(
    "DemoUsageGaugeModelData",
    boxField(&DemoUsageGaugeModelData::gaugeValue,  0,   box::orEmpty()));

constexpr auto kDemoUsagePieModelDataFields = describe<DemoUsagePieModelData>(
    "DemoUsagePieModelData",
    boxField(&DemoUsagePieModelData::name,   0,   box::orDefault("")),
    boxField(&DemoUsagePieModelData::value,  1,   box::orDefault(0.0)));

} // namespace

const std::shared_ptr<DemoUsageGaugeModelData> &DemoUsageGaugeModelData::zero()
{
    static const auto gauge = std::make_shared<DemoUsageGaugeModelData>(DemoUsageGaugeModelData{0.0});
    return gauge;
}

DemoUsageModelAdapter::DemoUsageModelAdapter() : RecordAdapter(20, kDemoUsageModelFields) {}

DemoUsageModelDataAdapter::DemoUsageModelDataAdapter() : RecordAdapter(21, kDemoUsageModelDataFields) {}

GraphsDataAdapter::GraphsDataAdapter() : RecordAdapter(29, kGraphsDataFields) {}

DemoUsageGaugeModelDataAdapter::DemoUsageGaugeModelDataAdapter() : RecordAdapter(33, kDemoUsageGaugeModelDataFields) {}

DemoUsagePieModelDataAdapter::DemoUsagePieModelDataAdapter() : RecordAdapter(35, kDemoUsagePieModelDataFields) {}

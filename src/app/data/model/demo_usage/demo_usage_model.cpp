#include "app/data/model/demo_usage/demo_usage_model.h"

using namespace record_layout;

const std::shared_ptr<DemoUsageGaugeModelData> &DemoUsageGaugeModelData::zero()
{
    static const auto gauge = std::make_shared<DemoUsageGaugeModelData>(DemoUsageGaugeModelData{0.0});
    return gauge;
}

DemoUsageModelAdapter::DemoUsageModelAdapter()
    : RecordAdapter(20, "DemoUsageModel",
                    {
                        required(0, &DemoUsageModel::title),
                        required(1, &DemoUsageModel::data),
                        required(2, &DemoUsageModel::status),
                        orDefault(3, &DemoUsageModel::yLabel, QStringLiteral("Value")),
                        orDefault(4, &DemoUsageModel::basicWidgetId, BasicWidgetId::none),
                        absentable(5, &DemoUsageModel::graphs),
                        orDefault(6, &DemoUsageModel::basicWidgetGroupId, BasicWidgetGroupId::none),
                        orDefault(7, &DemoUsageModel::gauge, DemoUsageGaugeModelData::zero()),
                        absentable(8, &DemoUsageModel::text),
                        absentable(9, &DemoUsageModel::titleField),
                        orDefault(10, &DemoUsageModel::valueField, Value(0.0)),
                        absentable(11, &DemoUsageModel::pieData),
                        absentable(12, &DemoUsageModel::barData),
                        absentable(13, &DemoUsageModel::lineData),
                        absentable(14, &DemoUsageModel::categoryField),
                        absentable(15, &DemoUsageModel::picture),
                        absentable(16, &DemoUsageModel::widget),
                        absentable(17, &DemoUsageModel::month1),
                        absentable(18, &DemoUsageModel::month2),
                    })
{
}

DemoUsageModelDataAdapter::DemoUsageModelDataAdapter()
    : RecordAdapter(21, "DemoUsageModelData",
                    {
                        absentable(0, &DemoUsageModelData::dailyValue),
                        absentable(1, &DemoUsageModelData::dayTotal),
                        absentable(2, &DemoUsageModelData::nightTotal),
                        absentable(3, &DemoUsageModelData::avgDay),
                        absentable(4, &DemoUsageModelData::avgDay2),
                        absentable(5, &DemoUsageModelData::date),
                        orDefault(6, &DemoUsageModelData::areaDailyValue, Value(0.0)),
                        orDefault(7, &DemoUsageModelData::peopleCapacityDailyValue, Value(0.0)),
                        orDefault(8, &DemoUsageModelData::name, Value(QString())),
                        orDefault(9, &DemoUsageModelData::value, Value(0.0)),
                        orDefault(10, &DemoUsageModelData::average, Value(0.0)),
                        orDefault(11, &DemoUsageModelData::xaxisTitle, Value(QString())),
                        orDefault(12, &DemoUsageModelData::yearMonth, Value(QString())),
                        absentable(13, &DemoUsageModelData::valI),
                        absentable(14, &DemoUsageModelData::name1),
                        absentable(15, &DemoUsageModelData::name2),
                        orDefault(16, &DemoUsageModelData::value1, Value(0.0)),
                        orDefault(17, &DemoUsageModelData::value2, Value(0.0)),
                        orDefault(18, &DemoUsageModelData::value3, Value(0.0)),
                        absentable(19, &DemoUsageModelData::valueIn),
                        absentable(20, &DemoUsageModelData::valueOut),
                    })
{
}

GraphsDataAdapter::GraphsDataAdapter()
    : RecordAdapter(29, "GraphsData",
                    {
                        required(0, &GraphsData::valueField),
                        required(1, &GraphsData::title),
                        absentable(2, &GraphsData::color),
                    })
{
}

DemoUsageGaugeModelDataAdapter::DemoUsageGaugeModelDataAdapter()
    : RecordAdapter(33, "DemoUsageGaugeModelData", {absentable(0, &DemoUsageGaugeModelData::gaugeValue)})
{
}

DemoUsagePieModelDataAdapter::DemoUsagePieModelDataAdapter()
    : RecordAdapter(35, "DemoUsagePieModelData",
                    {
                        orDefault(0, &DemoUsagePieModelData::name, Value(QString())),
                        orDefault(1, &DemoUsagePieModelData::value, Value(0.0)),
                    })
{
}

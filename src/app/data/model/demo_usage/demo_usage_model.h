#pragma once

// The widget record: one chart, gauge, text block or picture of a dashboard,
// frame, slide, report or alert, as the server sends it and as the owning
// records store it nested in theirs. The JSON readers take a default for a
// missing or null key and fail the whole widget (record::JsonError) when a
// present value has the wrong JSON type; the stored forms have their own
// defaults per field.

#include "app/data/box/record_layout.h"
#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/basic_widget_id.h"

#include <QString>

#include <boost/json/object.hpp>

#include <memory>
#include <vector>

// One data row of a widget; most values keep the type the server sent.
struct DemoUsageModelData {
    boxstore::Value dailyValue;
    boxstore::Value dayTotal;
    boxstore::Value nightTotal;
    boxstore::Value avgDay;
    boxstore::Value avgDay2;
    boxstore::Value date;
    boxstore::Value areaDailyValue = 0.0;
    boxstore::Value peopleCapacityDailyValue = 0.0;
    boxstore::Value name = QString();
    boxstore::Value value = 0.0;
    boxstore::Value average = 0.0;
    boxstore::Value xaxisTitle = QString();
    boxstore::Value yearMonth = QString();
    boxstore::ValueList valI;
    QString name1;
    QString name2;
    boxstore::Value value1 = 0.0;
    boxstore::Value value2 = 0.0;
    boxstore::Value value3 = 0.0;
    boxstore::ValueList valueIn;
    boxstore::ValueList valueOut;

    static DemoUsageModelData fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// A series of a widget: the row field it reads, its name and its colour.
struct GraphsData {
    QString valueField;
    QString title;
    QString color;

    static GraphsData fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

struct DemoUsageGaugeModelData {
    boxstore::Value gaugeValue;

    // The gauge of a widget without gauge data (0.0); shared by all of them.
    static const std::shared_ptr<DemoUsageGaugeModelData> &zero();

    // "gauge_value": a number as sent, a text holding one as a real.
    static DemoUsageGaugeModelData fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// Stored only; nothing builds one from JSON.
struct DemoUsagePieModelData {
    boxstore::Value name = QString();
    boxstore::Value value = 0.0;
};

// The widget record. At most one of data, pieData, barData, lineData, text,
// picture, widget and a non-zero gauge is filled, chosen by the group and the
// JSON type of "chart_data", never by the kind.
struct DemoUsageModel {
    QString title;
    std::vector<std::shared_ptr<DemoUsageModelData>> data;
    bool status = false;
    QString yLabel = QStringLiteral("Value");
    BasicWidgetId basicWidgetId = BasicWidgetId::none;
    std::vector<std::shared_ptr<GraphsData>> graphs;
    BasicWidgetGroupId basicWidgetGroupId = BasicWidgetGroupId::none;
    std::shared_ptr<DemoUsageGaugeModelData> gauge = DemoUsageGaugeModelData::zero();
    QString text;
    QString titleField;
    boxstore::Value valueField = 0.0;
    std::vector<std::shared_ptr<ChartSampleData>> pieData;
    std::vector<std::shared_ptr<ChartSampleData>> barData;
    std::vector<std::shared_ptr<ChartSampleData>> lineData;
    QString categoryField;
    QString picture;
    QString widget;
    QString month1;
    QString month2;

    // Slices get the palette's colours by position and, past its end, a
    // colour derived from the kind and the position: the same data always
    // shows the same colours.
    static DemoUsageModel fromJson(const boost::json::object &json);
};

class DemoUsageModelAdapter final : public record_layout::RecordAdapter<DemoUsageModel> {
public:
    DemoUsageModelAdapter();
};

class DemoUsageModelDataAdapter final : public record_layout::RecordAdapter<DemoUsageModelData> {
public:
    DemoUsageModelDataAdapter();
};

class GraphsDataAdapter final : public record_layout::RecordAdapter<GraphsData> {
public:
    GraphsDataAdapter();
};

class DemoUsageGaugeModelDataAdapter final : public record_layout::RecordAdapter<DemoUsageGaugeModelData> {
public:
    DemoUsageGaugeModelDataAdapter();
};

class DemoUsagePieModelDataAdapter final : public record_layout::RecordAdapter<DemoUsagePieModelData> {
public:
    DemoUsagePieModelDataAdapter();
};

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
//
// An answer may hold hundreds of thousands of rows, and most fill 3 of the 21
// fields, so a row holds only what differs from a new row's value and from
// the one value the server's leaving the key out gives (0.0 for the
// readings, the empty text for the texts): a bit per field says which, and
// the other values sit in one array in field order. Each getter gives the
// value exactly as set (an integer 0 and 0.0, null and the empty text, an
// empty and a null text stay apart). Copies are deep.
class DemoUsageModelData {
public:
    DemoUsageModelData() = default;
    DemoUsageModelData(const DemoUsageModelData &other);
    DemoUsageModelData(DemoUsageModelData &&other) noexcept;
    DemoUsageModelData &operator=(const DemoUsageModelData &other);
    DemoUsageModelData &operator=(DemoUsageModelData &&other) noexcept;
    ~DemoUsageModelData();

    // Null in a new row.
    const boxstore::Value &dailyValue() const { return at(Slot::dailyValue); }
    const boxstore::Value &dayTotal() const { return at(Slot::dayTotal); }
    const boxstore::Value &nightTotal() const { return at(Slot::nightTotal); }
    const boxstore::Value &avgDay() const { return at(Slot::avgDay); }
    const boxstore::Value &avgDay2() const { return at(Slot::avgDay2); }
    const boxstore::Value &date() const { return at(Slot::date); }
    // 0.0 in a new row.
    const boxstore::Value &areaDailyValue() const { return at(Slot::areaDailyValue); }
    const boxstore::Value &peopleCapacityDailyValue() const { return at(Slot::peopleCapacityDailyValue); }
    const boxstore::Value &value() const { return at(Slot::value); }
    const boxstore::Value &average() const { return at(Slot::average); }
    const boxstore::Value &value1() const { return at(Slot::value1); }
    const boxstore::Value &value2() const { return at(Slot::value2); }
    const boxstore::Value &value3() const { return at(Slot::value3); }
    // The (null) text in a new row.
    const boxstore::Value &name() const { return at(Slot::name); }
    const boxstore::Value &xaxisTitle() const { return at(Slot::xaxisTitle); }
    const boxstore::Value &yearMonth() const { return at(Slot::yearMonth); }
    QString name1() const { return at(Slot::name1).toText(); }
    QString name2() const { return at(Slot::name2).toText(); }
    // Empty in a new row.
    const boxstore::ValueList &valI() const { return at(Slot::valI).toList(); }
    const boxstore::ValueList &valueIn() const { return at(Slot::valueIn).toList(); }
    const boxstore::ValueList &valueOut() const { return at(Slot::valueOut).toList(); }

    void setDailyValue(boxstore::Value v) { put(Slot::dailyValue, std::move(v)); }
    void setDayTotal(boxstore::Value v) { put(Slot::dayTotal, std::move(v)); }
    void setNightTotal(boxstore::Value v) { put(Slot::nightTotal, std::move(v)); }
    void setAvgDay(boxstore::Value v) { put(Slot::avgDay, std::move(v)); }
    void setAvgDay2(boxstore::Value v) { put(Slot::avgDay2, std::move(v)); }
    void setDate(boxstore::Value v) { put(Slot::date, std::move(v)); }
    void setAreaDailyValue(boxstore::Value v) { put(Slot::areaDailyValue, std::move(v)); }
    void setPeopleCapacityDailyValue(boxstore::Value v) { put(Slot::peopleCapacityDailyValue, std::move(v)); }
    void setValue(boxstore::Value v) { put(Slot::value, std::move(v)); }
    void setAverage(boxstore::Value v) { put(Slot::average, std::move(v)); }
    void setValue1(boxstore::Value v) { put(Slot::value1, std::move(v)); }
    void setValue2(boxstore::Value v) { put(Slot::value2, std::move(v)); }
    void setValue3(boxstore::Value v) { put(Slot::value3, std::move(v)); }
    void setName(boxstore::Value v) { put(Slot::name, std::move(v)); }
    void setXaxisTitle(boxstore::Value v) { put(Slot::xaxisTitle, std::move(v)); }
    void setYearMonth(boxstore::Value v) { put(Slot::yearMonth, std::move(v)); }
    void setName1(QString v) { put(Slot::name1, boxstore::Value(std::move(v))); }
    void setName2(QString v) { put(Slot::name2, boxstore::Value(std::move(v))); }
    void setValI(boxstore::ValueList v) { putList(Slot::valI, std::move(v)); }
    void setValueIn(boxstore::ValueList v) { putList(Slot::valueIn, std::move(v)); }
    void setValueOut(boxstore::ValueList v) { putList(Slot::valueOut, std::move(v)); }

    // The number of values the row holds in its array (the others read as
    // one of their field's two usual values).
    int heldValues() const;

    static DemoUsageModelData fromJson(const boost::json::object &json);
    boost::json::object toJson() const;

private:
    // In the order of the stored field numbers.
    enum class Slot : quint8 {
        dailyValue,
        dayTotal,
        nightTotal,
        avgDay,
        avgDay2,
        date,
        areaDailyValue,
        peopleCapacityDailyValue,
        name,
        value,
        average,
        xaxisTitle,
        yearMonth,
        valI,
        name1,
        name2,
        value1,
        value2,
        value3,
        valueIn,
        valueOut,
    };

    const boxstore::Value &at(Slot slot) const;
    void put(Slot slot, boxstore::Value value);
    void putList(Slot slot, boxstore::ValueList list);
    // Makes the array one value longer (a value moved in at index) or
    // shorter (the value at index dropped).
    void insertHeld(int index, boxstore::Value value);
    void removeHeld(int index);

    quint32 _held = 0;  // by the bit 1 << slot: in _values, in slot order
    quint32 _usual = 0; // ... not held: the field's usual value, not a new row's
    boxstore::Value *_values = nullptr;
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

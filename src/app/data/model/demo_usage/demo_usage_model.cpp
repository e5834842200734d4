/*
 * Reads dashboard widgets and their rows from JSON, writes rows, series and gauges back, and hands
 * the box adapters the tables they store by. Each constexpr table ties a record's members to a
 * stored number, a stored rule and, where there is one, a JSON key and rule.
 * DemoUsageModel::fromJson fills a widget from its table first; readChartData then places
 * "chart_data" by the group and the JSON type, so it relies on the ids and column names already
 * being set. Plain rows go through nested to the row table, whose setters end in put. That keeps a
 * row small: unusual values sit in one array, found by counting bits in _held, and the rest come
 * from the shared constants of rowSlotValues.
 */
#include "app/data/model/demo_usage/demo_usage_model.h"

#include "app/data/record/record_description.h"
#include "app/helpers/colors_funciton.h"

#include <array>
#include <bit>
#include <memory>
#include <new>
#include <utility>

namespace {

using namespace record;
using boxstore::Value;

// "y_label": a text as sent; a boolean (the server's way of saying "no
// label") gives the empty text.
struct TextOrBoolean {
    template <class M> static constexpr const char *expected() { return "a text or a boolean"; }
    static json::Outcome read(const boost::json::value &value, QString &out)
    {
        // True and false are treated alike: either one clears the label and counts as a value that
        // was read, so no default replaces it.
        if (value.is_bool()) {
            out.clear();
            return json::Outcome::value;
        }
        // A number, array or object is reported as wrong and leaves out untouched.
        if (!value.is_string())
            return json::Outcome::wrong;
        out = json::toQString(value.get_string());
        return json::Outcome::value;
    }
    // A label that came as a boolean is written back as an empty text, so the boolean itself does
    // not survive a round trip.
    static boost::json::value write(const QString &v) { return json::toJsonString(v); }
};

using D = DemoUsageModelData;
using record_layout::accessor;
// Rows are read and written through their getters and setters because the fields have no members
// of their own. The stored numbers run from 0 to 20 without a gap and match the order of Slot, but
// the list does not follow them: name1 and name2 (14 and 15) stand before value (9). The two rules
// of a field may differ: a missing "daily_value" key reads as 0.0, while the stored rule is
// orEmpty. A changed JSON default should be matched in rowSlotValues, or rows without that key
// start to take array space.
constexpr auto kRowFields = describe<D>(
    "DemoUsageModelData",
    //    getter and setter                                                      JSON key                       box  JSON rule                                   stored rule
    field(accessor(&D::dailyValue, &D::setDailyValue),                             "daily_value",                 0,   json::orDefault(0.0),                       box::orEmpty()),
    field(accessor(&D::dayTotal, &D::setDayTotal),                                 "day_total",                   1,   json::orDefault(0.0),                       box::orEmpty()),
    field(accessor(&D::nightTotal, &D::setNightTotal),                             "night_total",                 2,   json::orDefault(0.0),                       box::orEmpty()),
    field(accessor(&D::avgDay, &D::setAvgDay),                                     "avg_day",                     3,   json::orDefault(0.0),                       box::orEmpty()),
    field(accessor(&D::avgDay2, &D::setAvgDay2),                                   "avg_day_2",                   4,   json::orDefault(0.0),                       box::orEmpty()),
    field(accessor(&D::date, &D::setDate),                                         "date",                        5,   json::orDefault<json::IntegerAsText>(""),   box::orEmpty()),
    field(accessor(&D::areaDailyValue, &D::setAreaDailyValue),                     "area_daily_value",            6,   json::orDefault(0.0),                       box::orDefault(0.0)),
    field(accessor(&D::peopleCapacityDailyValue, &D::setPeopleCapacityDailyValue), "people_capacity_daily_value", 7,   json::orDefault(0.0),                       box::orDefault(0.0)),
    field(accessor(&D::name, &D::setName),                                         "name",                        8,   json::orDefault(""),                        box::orDefault("")),
    field(accessor(&D::name1, &D::setName1),                                       "name1",                       14,  json::orEmpty(),                            box::orEmpty()),
    field(accessor(&D::name2, &D::setName2),                                       "name2",                       15,  json::orEmpty(),                            box::orEmpty()),
    field(accessor(&D::value, &D::setValue),                                       "value",                       9,   json::orDefault<json::NumberOrText<>>(0.0), box::orDefault(0.0)),
    field(accessor(&D::value1, &D::setValue1),                                     "value1",                      16,  json::orDefault<json::NumberOrText<>>(0.0), box::orDefault(0.0)),
    field(accessor(&D::value2, &D::setValue2),                                     "value2",                      17,  json::orDefault<json::NumberOrText<>>(0.0), box::orDefault(0.0)),
    field(accessor(&D::value3, &D::setValue3),                                     "value3",                      18,  json::orDefault<json::NumberOrText<>>(0.0), box::orDefault(0.0)),
    field(accessor(&D::average, &D::setAverage),                                   "average",                     10,  json::orDefault<json::NumberOrText<>>(0.0), box::orDefault(0.0)),
    field(accessor(&D::xaxisTitle, &D::setXaxisTitle),                             "xaxis_title",                 11,  json::orDefault(""),                        box::orDefault("")),
    field(accessor(&D::yearMonth, &D::setYearMonth),                               "year_month",                  12,  json::orDefault(""),                        box::orDefault("")),
    field(accessor(&D::valI, &D::setValI),                                         "val_i",                       13,  json::orEmpty<json::ListOrMissing>(),       box::orEmpty()),
    field(accessor(&D::valueIn, &D::setValueIn),                                   "value_in",                    19,  json::orEmpty<json::ListOrMissing>(),       box::orEmpty()),
    field(accessor(&D::valueOut, &D::setValueOut),                                 "value_out",                   20,  json::orEmpty<json::ListOrMissing>(),       box::orEmpty()));

using G = GraphsData;
// The two formats differ in strictness: valueField and title are optional in JSON but required in
// the stored form, while color is optional in both.
constexpr auto kGraphFields = describe<G>(
    "GraphsData",
    field(&G::valueField, "valueField", 0, json::orEmpty(), box::required()),
    field(&G::title,      "title",      1, json::orEmpty(), box::required()),
    field(&G::color,      "color",      2, json::orEmpty(), box::orEmpty()));

using Gauge = DemoUsageGaugeModelData;
// The row table uses NumberOrText without an argument; here false makes a number sent as text a
// real.
constexpr auto kGaugeFields = describe<Gauge>(
    "DemoUsageGaugeModelData",
    field(&Gauge::gaugeValue, "gauge_value", 0, json::orDefault<json::NumberOrText<false>>(0.0), box::orEmpty()));

using P = DemoUsagePieModelData;
// These fields have stored numbers but no JSON keys.
constexpr auto kPieFields = describe<P>(
    "DemoUsagePieModelData",
    boxField(&P::name,  0, box::orDefault("")),
    boxField(&P::value, 1, box::orDefault(0.0)));

// The chart data ("chart_data") is read by hand after the list: where it goes
// depends on the group and on its JSON type.
using W = DemoUsageModel;
// The boxField entries have no JSON key: they are stored like the others, but from JSON they are
// filled by readChartData. The stored numbers 0 to 18 are each taken once and do not follow the
// list order, so a new field needs a number of its own. valueField has defaults of two types, a
// text from JSON and 0.0 from storage, so code reading it must check the kind first, as column
// does.
constexpr auto kWidgetFields = describe<W>(
    "DemoUsageModel",
    //    member                JSON key                 box  JSON rule                                   stored rule
    field(&W::basicWidgetId,      "basic_widget_id",       4,   json::orDefault(BasicWidgetId::none),       box::orDefault(BasicWidgetId::none)),
    field(&W::basicWidgetGroupId, "basic_widget_group_id", 6,   json::orDefault(BasicWidgetGroupId::none),  box::orDefault(BasicWidgetGroupId::none)),
    field(&W::title,              "title",                 0,   json::orEmpty(),                            box::required()),
    field(&W::titleField,         "titleField",            9,   json::orEmpty(),                            box::orEmpty()),
    field(&W::valueField,         "valueField",            10,  json::orDefault(""),                        box::orDefault(0.0)),
    field(&W::month1,             "month1",                17,  json::orEmpty(),                            box::orEmpty()),
    field(&W::month2,             "month2",                18,  json::orEmpty(),                            box::orEmpty()),
    field(&W::categoryField,      "categoryField",         14,  json::orEmpty(),                            box::orEmpty()),
    field(&W::graphs,             "graphs",                5,   json::orEmpty<json::ObjectsOnly>(),         box::orEmpty()),
    field(&W::status,             "status",                2,   json::orEmpty(),                            box::required()),
    field(&W::yLabel,             "y_label",               3,   json::required<TextOrBoolean>(),            box::orDefault("Value")),
    boxField(&W::data,            1,   box::required()),
    boxField(&W::gauge,           7,   box::orDefault(&DemoUsageGaugeModelData::zero)),
    boxField(&W::text,            8,   box::orEmpty()),
    boxField(&W::pieData,         11,  box::orEmpty()),
    boxField(&W::barData,         12,  box::orEmpty()),
    boxField(&W::lineData,        13,  box::orEmpty()),
    boxField(&W::picture,         15,  box::orEmpty()),
    boxField(&W::widget,          16,  box::orEmpty()));

// A record read from inside "chart_data"; its failure names the widget too.
template <class R> std::shared_ptr<R> nested(const boost::json::object &json)
{
    // R::fromJson reports failures in terms of R alone. They are caught here and raised again
    // through the widget's table, with the inner message kept after "holds". Other exceptions pass
    // through unchanged. Nothing is returned after the catch, so this relies on fail not
    // returning.
    try {
        return std::make_shared<R>(R::fromJson(json));
    } catch (const JsonError &error) {
        kWidgetFields.fail("chart_data", std::string("holds ") + error.what());
    }
}

const boost::json::object &rowObject(const boost::json::value &row)
{
    // One row of another type, null included, fails the whole widget instead of being skipped.
    if (!row.is_object())
        kWidgetFields.fail("chart_data", "holds a row that is not an object");
    return row.get_object();
}

// The row's value under a column name the widget gives; null when missing.
Value column(const boost::json::object &row, const Value &name)
{
    // The widget's valueField can be a number, its default being 0.0. Such a value names no
    // column, so the result is null, as for a missing key.
    if (name.kind() != Value::Kind::Text)
        return Value();
    // The bytes are kept in a local because the string_view below only points into them; a
    // temporary would be gone before the lookup.
    const QByteArray key = name.toText().toUtf8();
    const boost::json::value *value = row.if_contains(std::string_view(key.constData(), size_t(key.size())));
    return value ? json::toValue(*value) : Value();
}

// A slice or bar value: a number or null.
Value sliceValue(const boost::json::object &row, const Value &name)
{
    // A missing column arrives here as null and is accepted, so a slice or bar can have no value.
    // Texts are not parsed: "12" fails here, although hourValue would take it.
    Value value = column(row, name);
    if (!value.isNull() && value.kind() != Value::Kind::Int && value.kind() != Value::Kind::Real)
        kWidgetFields.fail("chart_data", "holds a slice or bar value that is not a number");
    return value;
}

// An hourly value: a number, or a text holding one (an integer text stays an
// integer); anything else, a missing key included, fails.
Value hourValue(const boost::json::object &row, const char *key)
{
    // The pointer is null for a missing key, and both tests below check it, so a missing key falls
    // through to the failure at the end along with null, booleans and texts that hold no number.
    const boost::json::value *value = row.if_contains(key);
    if (value && value->is_number())
        return json::toValue(*value);
    if (value && value->is_string()) {
        if (std::optional<Value> number = json::parseNumberText(json::toQString(value->get_string()), true))
            return *number;
    }
    kWidgetFields.fail("chart_data", std::string("holds an hour whose \"") + key + "\" is not a number");
}

// Appends one entry per row to the list chosen by the widget's group. The group is the same for
// the whole array, so one call fills one list. A bad row throws part way, leaving the entries
// before it in the widget, which fromJson then discards.
void readRows(const boost::json::array &rows, DemoUsageModel &widget)
{
    int position = 0;
    for (const boost::json::value &element : rows) {
        const boost::json::object &row = rowObject(element);
        // Needs basicWidgetGroupId, basicWidgetId, titleField and valueField to be set already,
        // which the widget table has done by the time fromJson gets here.
        switch (widget.basicWidgetGroupId) {
        case BasicWidgetGroupId::group3: {
            auto slice = std::make_shared<ChartSampleData>();
            slice->x = column(row, Value(widget.titleField));
            slice->y = sliceValue(row, widget.valueField);
            // The colour depends on the widget's kind and the row's place alone, not on its label
            // or value. Moving a row in the array therefore changes its colour.
            slice->pointColor = colors_funciton::hexToColor(
                colors_funciton::stableColorText(basic_widget::value(widget.basicWidgetId), position));
            // The text is built from the finished x and y, so it must come after both: label,
            // colon, value, with no space between.
            slice->text = chart_values::text(slice->x) + QLatin1Char(':') + chart_values::text(slice->y);
            widget.pieData.push_back(std::move(slice));
            break;
        }
        case BasicWidgetGroupId::group8: {
            auto bar = std::make_shared<ChartSampleData>();
            bar->x = column(row, Value(widget.titleField));
            bar->y = sliceValue(row, widget.valueField);
            widget.barData.push_back(std::move(bar));
            break;
        }
        case BasicWidgetGroupId::group4: {
            auto hour = std::make_shared<ChartSampleData>();
            // The hour label may be missing and is then null, while the three readings below are
            // mandatory and fail the widget.
            const boost::json::value *label = row.if_contains("f_hour");
            hour->x = label ? json::toValue(*label) : Value();
            // The three readings share one point: the high value goes to y, the low one to yValue
            // and the average to y1Value. Code that draws these points has to use the same
            // assignment.
            hour->y = hourValue(row, "high_value");
            hour->yValue = hourValue(row, "low_value");
            hour->y1Value = hourValue(row, "avg_value");
            widget.lineData.push_back(std::move(hour));
            break;
        }
        // Every other group lands here, among them group1, group2 and group7 when they carry an
        // array, and none, which a widget without a group id gets. Only this branch reads rows by
        // the fixed keys of kRowFields.
        default:
            widget.data.push_back(nested<DemoUsageModelData>(row));
            break;
        }
        // Counts from zero, so the third row has position 2. It advances for each row whatever the
        // group, though only slices use it.
        ++position;
    }
}

// The JSON type is tested first. The group then matters for arrays and texts, but not for objects,
// which are read as a gauge in any group.
void readChartData(const boost::json::object &json, DemoUsageModel &widget)
{
    const boost::json::value *chartData = json.if_contains("chart_data");
    // The widget keeps its defaults here: empty lists and texts, and the shared zero gauge.
    if (!chartData || chartData->is_null())
        return;
    if (chartData->is_array()) {
        readRows(chartData->get_array(), widget);
    } else if (chartData->is_string()) {
        // A text under a group other than the three below is dropped without a failure. A number
        // or boolean as "chart_data" likewise matches no branch and leaves the widget as it was.
        const QString html = json::toQString(chartData->get_string());
        if (widget.basicWidgetGroupId == BasicWidgetGroupId::group1)
            widget.text = html;
        else if (widget.basicWidgetGroupId == BasicWidgetGroupId::group2)
            widget.picture = html;
        else if (widget.basicWidgetGroupId == BasicWidgetGroupId::group7)
            widget.widget = html;
    } else if (chartData->is_object()) {
        // Replaces the pointer and does not write into the gauge it points to, because that one is
        // the zero gauge shared with other widgets.
        widget.gauge = nested<DemoUsageGaugeModelData>(chartData->get_object());
    }
}

} // namespace

// Built on the first call and kept for the life of the program. A new DemoUsageModel copies the
// pointer, not the gauge, so changing gaugeValue through it would show in every widget still
// sharing it; assign a new gauge instead.
const std::shared_ptr<DemoUsageGaugeModelData> &DemoUsageGaugeModelData::zero()
{
    static const auto gauge = std::make_shared<DemoUsageGaugeModelData>(DemoUsageGaugeModelData{0.0});
    return gauge;
}

DemoUsageGaugeModelData DemoUsageGaugeModelData::fromJson(const boost::json::object &json)
{
    return kGaugeFields.fromJson(json);
}

boost::json::object DemoUsageGaugeModelData::toJson() const
{
    return kGaugeFields.toJson(*this);
}

namespace {

// Must equal the number of Slot enumerators, and may not pass 32, as _held and _usual have one bit
// per slot in a quint32.
constexpr int kRowSlots = 21;

// Per field of a row, the value of a new row and the one other value most
// rows hold (what JSON without the key gives); neither takes a place in the
// row's array. A field with no such other value names its new row's twice.
struct RowSlotValues {
    Value fresh;
    Value usual;
};

// Indexed by Slot, so the entries must stay in the order of that enum. Too many entries fail to
// compile, but a missing one does not: the later pairs move up one slot and the last becomes two
// nulls. The table is static because at returns references into it.
const std::array<RowSlotValues, kRowSlots> &rowSlotValues()
{
    static const std::array<RowSlotValues, kRowSlots> values = [] {
        const Value null;
        const Value zero(0.0);
        // A null text and an empty one are different constants here, since getters must give back
        // which of the two was set.
        const Value noText{QString()};
        const Value emptyText{QString(QLatin1String(""))};
        const RowSlotValues reading{null, zero};
        const RowSlotValues number{zero, zero};
        const RowSlotValues text{noText, emptyText};
        // An empty list is represented by null; putList makes that change before put compares.
        const RowSlotValues list{null, null};
        return std::array<RowSlotValues, kRowSlots>{
            reading,           // dailyValue
            reading,           // dayTotal
            reading,           // nightTotal
            reading,           // avgDay
            reading,           // avgDay2
            {null, emptyText}, // date
            number,            // areaDailyValue
            number,            // peopleCapacityDailyValue
            text,              // name
            number,            // value
            number,            // average
            text,              // xaxisTitle
            text,              // yearMonth
            list,              // valI
            text,              // name1
            text,              // name2
            number,            // value1
            number,            // value2
            number,            // value3
            list,              // valueIn
            list,              // valueOut
        };
    }();
    return values;
}

// Whether value is exactly one of the slot values above (null, 0.0 and
// not -0.0, the empty text with the same nullness): only then may the row
// give that constant back instead of the value.
bool isExactlyConstant(const Value &value, const Value &constant)
{
    // Kinds are compared before values, so an integer 0 is not taken for 0.0 and keeps its place
    // in the array.
    if (value.kind() != constant.kind())
        return false;
    switch (constant.kind()) {
    case Value::Kind::Null:
        return true;
    case Value::Kind::Real:
        // Compares bits because == would treat -0.0 and 0.0 as equal and the sign would be lost.
        return std::bit_cast<quint64>(value.toReal()) == std::bit_cast<quint64>(constant.toReal());
    case Value::Kind::Text: {
        const QString text = value.toText();
        // Valid because the text constants are both empty: any text with characters differs from
        // them, and among empty ones only nullness is left to compare.
        return text.isEmpty() && text.isNull() == constant.toText().isNull();
    }
    default:
        return false;
    }
}

// Gives raw memory with no Value constructed in it. The caller must construct all count values
// before the array goes to freeRowValues, which destroys that many.
Value *allocateRowValues(int count)
{
    return static_cast<Value *>(::operator new(size_t(count) * sizeof(Value)));
}

void freeRowValues(Value *values, int count)
{
    if (!values)
        return;
    std::destroy_n(values, count);
    ::operator delete(values);
}

} // namespace

// Two masks and a pointer: a snapshot answer holds hundreds of thousands of rows.
static_assert(sizeof(DemoUsageModelData) == 16);

// The masks are copied first because heldValues counts the bits of this row's own _held. A row
// that holds nothing keeps the null _values of its default and allocates nothing.
DemoUsageModelData::DemoUsageModelData(const DemoUsageModelData &other)
    : _held(other._held), _usual(other._usual)
{
    if (const int count = heldValues()) {
        _values = allocateRowValues(count);
        std::uninitialized_copy_n(other._values, count, _values);
    }
}

// The source is left with empty masks and no array, which is exactly the state of a new row, so it
// can be destroyed or filled again.
DemoUsageModelData::DemoUsageModelData(DemoUsageModelData &&other) noexcept
    : _held(std::exchange(other._held, 0)), _usual(std::exchange(other._usual, 0)),
      _values(std::exchange(other._values, nullptr))
{
}

DemoUsageModelData &DemoUsageModelData::operator=(const DemoUsageModelData &other)
{
    // The copy is made in full before this row changes, so a failed allocation leaves the old
    // contents in place. The temporary is then moved in.
    if (this != &other)
        *this = DemoUsageModelData(other);
    return *this;
}

DemoUsageModelData &DemoUsageModelData::operator=(DemoUsageModelData &&other) noexcept
{
    // Without this test a self-move would free the array and then lose the masks.
    if (this != &other) {
        // Must run before _held is overwritten, since the number of values to destroy comes from
        // it.
        freeRowValues(_values, heldValues());
        _held = std::exchange(other._held, 0);
        _usual = std::exchange(other._usual, 0);
        _values = std::exchange(other._values, nullptr);
    }
    return *this;
}

DemoUsageModelData::~DemoUsageModelData()
{
    freeRowValues(_values, heldValues());
}

// The array's length is stored nowhere else, so _held and _values have to change together; a stray
// bit would make the destructor destroy a value that is not there.
int DemoUsageModelData::heldValues() const
{
    return std::popcount(_held);
}

// Returns a reference, either into the row's array or to a shared constant. One into the array is
// valid until a put adds or drops a value, as both allocate a new array.
const Value &DemoUsageModelData::at(Slot slot) const
{
    const quint32 bit = quint32(1) << int(slot);
    // The position is the number of held slots below this one. With slots 0, 5 and 9 held, _held
    // is 545; for slot 9 the mask is 511, 545 & 511 is 33, which has two bits set, so the value is
    // at index 2.
    if (_held & bit)
        return _values[std::popcount(_held & (bit - 1))];
    const RowSlotValues &values = rowSlotValues()[size_t(slot)];
    return _usual & bit ? values.usual : values.fresh;
}

// Keeps two rules: a slot is never marked in both masks, and the array holds just the values that
// match neither constant. For dailyValue, null clears both bits, 0.0 sets the _usual bit, and an
// integer 0 or 7.5 goes into the array.
void DemoUsageModelData::put(Slot slot, Value value)
{
    const quint32 bit = quint32(1) << int(slot);
    const int index = std::popcount(_held & (bit - 1));
    const RowSlotValues &values = rowSlotValues()[size_t(slot)];
    const bool fresh = isExactlyConstant(value, values.fresh);
    if (!fresh && !isExactlyConstant(value, values.usual)) {
        // A held slot is overwritten in place; otherwise the array grows. The bit is set after
        // insertHeld, which still needs the old count from _held.
        if (_held & bit)
            _values[index] = std::move(value);
        else
            insertHeld(index, std::move(value));
        _held |= bit;
        _usual &= ~bit;
        return;
    }
    // The bit is cleared after the removal, because removeHeld counts the value being dropped.
    if (_held & bit)
        removeHeld(index);
    _held &= ~bit;
    // For fields whose two constants are the same, such as value, fresh wins and the _usual bit
    // stays clear.
    _usual = fresh ? _usual & ~bit : _usual | bit;
}

void DemoUsageModelData::putList(Slot slot, boxstore::ValueList list)
{
    put(slot, list.empty() ? Value() : Value(std::move(list)));
}

// Rebuilds the array at its exact new size. With two values and index 1, [a, c] becomes [a, b, c].
// The allocation comes first, so if it throws, nothing has moved and the row is unchanged.
void DemoUsageModelData::insertHeld(int index, Value value)
{
    const int count = heldValues();
    Value *values = allocateRowValues(count + 1);
    std::uninitialized_move_n(_values, index, values);
    new (values + index) Value(std::move(value));
    std::uninitialized_move_n(_values + index, count - index, values + index + 1);
    // The old values have been moved from but still exist, so they must be destroyed, using the
    // old count.
    freeRowValues(_values, count);
    _values = values;
}

void DemoUsageModelData::removeHeld(int index)
{
    const int count = heldValues();
    Value *values = nullptr;
    // When the last value goes, the array becomes null instead of an allocation of size zero, the
    // same state as in a new row.
    if (count > 1) {
        values = allocateRowValues(count - 1);
        std::uninitialized_move_n(_values, index, values);
        std::uninitialized_move_n(_values + index + 1, count - index - 1, values + index);
    }
    freeRowValues(_values, count);
    _values = values;
}

// The table calls the setters, so what is read passes through put and comes out already compact.
DemoUsageModelData DemoUsageModelData::fromJson(const boost::json::object &json)
{
    return kRowFields.fromJson(json);
}

boost::json::object DemoUsageModelData::toJson() const
{
    return kRowFields.toJson(*this);
}

GraphsData GraphsData::fromJson(const boost::json::object &json)
{
    return kGraphFields.fromJson(json);
}

boost::json::object GraphsData::toJson() const
{
    return kGraphFields.toJson(*this);
}

DemoUsageModel DemoUsageModel::fromJson(const boost::json::object &json)
{
    // The order is fixed: readChartData chooses the target list, columns and colours from fields
    // this line fills.
    DemoUsageModel widget = kWidgetFields.fromJson(json);
    readChartData(json, widget);
    return widget;
}

// Each adapter pairs its own number with one of the tables above. The five numbers differ, and the
// tables are constexpr, so they are ready even for an adapter built during static initialisation.
DemoUsageModelAdapter::DemoUsageModelAdapter() : RecordAdapter(20, kWidgetFields) {}
DemoUsageModelDataAdapter::DemoUsageModelDataAdapter() : RecordAdapter(21, kRowFields) {}
GraphsDataAdapter::GraphsDataAdapter() : RecordAdapter(29, kGraphFields) {}
DemoUsageGaugeModelDataAdapter::DemoUsageGaugeModelDataAdapter() : RecordAdapter(33, kGaugeFields) {}
DemoUsagePieModelDataAdapter::DemoUsagePieModelDataAdapter() : RecordAdapter(35, kPieFields) {}

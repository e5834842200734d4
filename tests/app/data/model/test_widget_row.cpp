// The widget data row keeps only the values that differ from its usual ones:
// each field set alone reads back exactly as set, is stored and read back
// from the box with the bytes of a row that holds all 21 values, and writes
// the same JSON; a copied row changes alone; rows hold only what they need.

#include "app/data/model/demo_usage/demo_usage_model.h"
#include "app/helpers/box_functions.h"
#include "boxstore/adapter_registry.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "support/test_case.h"

#include <QRandomGenerator>
#include <QtTest>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <array>
#include <bit>
#include <functional>

using boxstore::Value;
using boxstore::ValueList;

Q_DECLARE_METATYPE(boxstore::Value)

namespace {

using Row = DemoUsageModelData;

enum class Shape { any, text, list };

// A field as a reader of the file and of JSON sees it.
struct RowField {
    const char *name;
    const char *key;
    int number;
    Shape shape;
    std::function<void(Row &, const Value &)> set;
    std::function<Value(const Row &)> get;
    Value fresh;         // a new row's value
    Value storedDefault; // what a stored null reads back as
};

template <class Setter> struct SetterTakes;
template <class A> struct SetterTakes<void (Row::*)(A)> {
    using type = A;
};

// A field whose setter takes a value, a text or a list; the text and list
// fields are empty in a new row and read an absent value as empty.
template <auto Set, auto Get>
RowField rowField(const char *name, const char *key, int number, Value fresh = {}, Value storedDefault = {})
{
    using A = typename SetterTakes<decltype(Set)>::type;
    constexpr Shape shape = std::is_same_v<A, QString>     ? Shape::text
                            : std::is_same_v<A, ValueList> ? Shape::list
                                                           : Shape::any;
    if constexpr (shape != Shape::any)
        fresh = storedDefault = Value(A());
    return {name,
            key,
            number,
            shape,
            [](Row &row, const Value &v) {
                if constexpr (shape == Shape::text)
                    (row.*Set)(v.toText());
                else if constexpr (shape == Shape::list)
                    (row.*Set)(v.toList());
                else
                    (row.*Set)(v);
            },
            [](const Row &row) { return Value((row.*Get)()); },
            fresh,
            storedDefault};
}

// In the order of the JSON keys the row writes.
const std::vector<RowField> &rowFields()
{
    static const std::vector<RowField> fields = [] {
        const Value null;
        const Value zero(0.0);
        const Value noText{QString()};
        const Value emptyText{QString(QLatin1String(""))};
        using R = Row;
        return std::vector<RowField>{
            rowField<&R::setDailyValue, &R::dailyValue>("dailyValue", "daily_value", 0, null, null),
            rowField<&R::setDayTotal, &R::dayTotal>("dayTotal", "day_total", 1, null, null),
            rowField<&R::setNightTotal, &R::nightTotal>("nightTotal", "night_total", 2, null, null),
            rowField<&R::setAvgDay, &R::avgDay>("avgDay", "avg_day", 3, null, null),
            rowField<&R::setAvgDay2, &R::avgDay2>("avgDay2", "avg_day_2", 4, null, null),
            rowField<&R::setDate, &R::date>("date", "date", 5, null, null),
            rowField<&R::setAreaDailyValue, &R::areaDailyValue>("areaDailyValue", "area_daily_value", 6, zero,
                                                                zero),
            rowField<&R::setPeopleCapacityDailyValue, &R::peopleCapacityDailyValue>(
                "peopleCapacityDailyValue", "people_capacity_daily_value", 7, zero, zero),
            rowField<&R::setName, &R::name>("name", "name", 8, noText, emptyText),
            rowField<&R::setName1, &R::name1>("name1", "name1", 14),
            rowField<&R::setName2, &R::name2>("name2", "name2", 15),
            rowField<&R::setValue, &R::value>("value", "value", 9, zero, zero),
            rowField<&R::setValue1, &R::value1>("value1", "value1", 16, zero, zero),
            rowField<&R::setValue2, &R::value2>("value2", "value2", 17, zero, zero),
            rowField<&R::setValue3, &R::value3>("value3", "value3", 18, zero, zero),
            rowField<&R::setAverage, &R::average>("average", "average", 10, zero, zero),
            rowField<&R::setXaxisTitle, &R::xaxisTitle>("xaxisTitle", "xaxis_title", 11, noText, emptyText),
            rowField<&R::setYearMonth, &R::yearMonth>("yearMonth", "year_month", 12, noText, emptyText),
            rowField<&R::setValI, &R::valI>("valI", "val_i", 13),
            rowField<&R::setValueIn, &R::valueIn>("valueIn", "value_in", 19),
            rowField<&R::setValueOut, &R::valueOut>("valueOut", "value_out", 20),
        };
    }();
    return fields;
}

const RowField &fieldNamed(const QString &name)
{
    for (const RowField &field : rowFields())
        if (QLatin1String(field.name) == name)
            return field;
    qFatal("no row field %s", qPrintable(name));
}

// Equal in every way a caller can tell: the kind, a real's sign and bits,
// a text's nullness.
bool identical(const Value &a, const Value &b)
{
    if (a.kind() != b.kind())
        return false;
    if (a.kind() == Value::Kind::Real)
        return std::bit_cast<quint64>(a.toReal()) == std::bit_cast<quint64>(b.toReal());
    if (a.kind() == Value::Kind::Text && a.toText().isNull() != b.toText().isNull())
        return false;
    return a == b;
}

QString shown(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        return QStringLiteral("null");
    case Value::Kind::Int:
        return QStringLiteral("int %1").arg(value.toInt());
    case Value::Kind::Real:
        return QStringLiteral("real %1%2")
            .arg(std::signbit(value.toReal()) ? "-" : "")
            .arg(qAbs(value.toReal()));
    case Value::Kind::Text:
        return value.toText().isNull() ? QStringLiteral("null text")
                                       : QStringLiteral("text '%1'").arg(value.toText());
    case Value::Kind::List:
        return QStringLiteral("list of %1").arg(value.toList().size());
    default:
        return QStringLiteral("kind %1").arg(int(value.kind()));
    }
}

// The values worth setting a field of this shape to.
QList<Value> valuesFor(Shape shape)
{
    switch (shape) {
    case Shape::any:
        return {Value(12.5),
                Value(qint64(7)),
                Value(QStringLiteral("2024-05-01")),
                Value(0.0),
                Value(-0.0),
                Value(qint64(0)),
                Value(),
                Value(QString()),
                Value(QString(QLatin1String(""))),
                Value(true),
                Value(ValueList{Value(1), Value("two")})};
    case Shape::text:
        return {Value(QStringLiteral("2024-04-03")), Value(QString()), Value(QString(QLatin1String("")))};
    case Shape::list:
        return {Value(ValueList{Value(3.5), Value()}), Value(ValueList())};
    }
    return {};
}

} // namespace

class TestWidgetRow : public testsupport::TestCase {
    Q_OBJECT

    boxstore::AdapterRegistry _registry;

    QByteArray encode(const Row &row) const
    {
        boxstore::BinaryWriter writer(&_registry);
        writer.writeValue(Value(std::make_shared<Row>(row)));
        return writer.toByteArray();
    }

    std::shared_ptr<Row> decode(const QByteArray &bytes) const
    {
        boxstore::BinaryReader reader(bytes.constData(), bytes.size(), &_registry);
        return reader.readValue().as<Row>();
    }

    // The stored form of a row holding these values, written field by field:
    // the tag of type 21, a count of 21, then every field by number.
    QByteArray storedForm(const std::array<Value, 21> &byNumber) const
    {
        boxstore::BinaryWriter writer(&_registry);
        writer.writeByte(quint8(21 + 32));
        writer.writeFieldCount(21);
        for (int number = 0; number < 21; ++number)
            writer.writeField(number, byNumber[size_t(number)]);
        return writer.toByteArray();
    }

    // The JSON of a row holding these values: every key, in the row's order.
    static std::string jsonForm(const std::array<Value, 21> &byNumber)
    {
        boost::json::object json;
        for (const RowField &field : rowFields())
            json[field.key] = record::json::fromValue(byNumber[size_t(field.number)]);
        return boost::json::serialize(json);
    }

    static std::array<Value, 21> freshValues()
    {
        std::array<Value, 21> values;
        for (const RowField &field : rowFields())
            values[size_t(field.number)] = field.fresh;
        return values;
    }

    static void compareFields(const Row &row, const std::array<Value, 21> &expected)
    {
        for (const RowField &field : rowFields()) {
            const Value &want = expected[size_t(field.number)];
            const Value got = field.get(row);
            if (!identical(got, want))
                QFAIL(qPrintable(
                    QStringLiteral("%1 reads %2, not %3").arg(field.name, shown(got), shown(want))));
        }
    }

private slots:
    void initTestCase()
    {
        for (auto adapter : box_functions::recordAdapters())
            _registry.registerAdapter(std::move(adapter));
    }

    void newRow()
    {
        const Row row;
        compareFields(row, freshValues());
        QCOMPARE(row.heldValues(), 0);
        QCOMPARE(encode(row), storedForm(freshValues()));
        QCOMPARE(boost::json::serialize(row.toJson()), jsonForm(freshValues()));
    }

    void fieldSetAlone_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Value>("value");
        for (const RowField &field : rowFields())
            for (const Value &value : valuesFor(field.shape))
                QTest::addRow("%s = %s", field.name, qPrintable(shown(value)))
                    << QString::fromLatin1(field.name) << value;
    }

    void fieldSetAlone()
    {
        QFETCH(QString, field);
        QFETCH(Value, value);
        const RowField &f = fieldNamed(field);
        std::array<Value, 21> expected = freshValues();
        expected[size_t(f.number)] = value;

        Row row;
        f.set(row, value);
        compareFields(row, expected);

        const QByteArray stored = encode(row);
        QCOMPARE(stored, storedForm(expected));
        QCOMPARE(boost::json::serialize(row.toJson()), jsonForm(expected));

        // Read back from the box: the value, or the field's stored default
        // for null; stored again, the same bytes.
        const std::shared_ptr<Row> back = decode(stored);
        QVERIFY(back);
        const Value read = f.get(*back);
        const Value want = value.isNull() ? f.storedDefault : value;
        QVERIFY2(read == want && read.kind() == want.kind() &&
                     (read.kind() != Value::Kind::Real || identical(read, want)),
                 qPrintable(QStringLiteral("read back %1, not %2").arg(shown(read), shown(want))));
        QCOMPARE(encode(*back), value.isNull() ? encode([&] {
                     Row fallback;
                     f.set(fallback, f.storedDefault);
                     return fallback;
                 }())
                                               : stored);
    }

    // A row read from the server holds what was sent and nothing for the
    // keys left out, also once read back from the box.
    void rowsHoldWhatWasSent_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("held");
        QTest::newRow("no key") << QByteArray("{}") << 0;
        QTest::newRow("day and night")
            << QByteArray(R"({"date":"2026-11-02","day_total":1001.25,"night_total":300})") << 3;
        QTest::newRow("comparison") << QByteArray(R"({"xaxis_title":"3","value":12.5,"average":"11",)"
                                                  R"("name1":"2024-04-03","name2":"2024-05-03"})")
                                    << 5;
        QTest::newRow("sent as the defaults") << QByteArray(R"({"daily_value":0.0,"name":"","value":null,)"
                                                            R"("val_i":[],"name1":null})")
                                              << 0;
        QTest::newRow("an integer 0 is not 0.0") << QByteArray(R"({"daily_value":0,"value":0})") << 2;
    }

    void rowsHoldWhatWasSent()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, held);
        const Row row = Row::fromJson(boost::json::parse(json.toStdString()).as_object());
        QCOMPARE(row.heldValues(), held);
        const std::shared_ptr<Row> back = decode(encode(row));
        QCOMPARE(back->heldValues(), held);
        QCOMPARE(boost::json::serialize(back->toJson()), boost::json::serialize(row.toJson()));
    }

    void copiesChangeAlone()
    {
        Row original;
        original.setDate(Value(QStringLiteral("2026-11-02")));
        original.setDayTotal(Value(1001.25));
        original.setName1(QStringLiteral("2024-04-03"));
        original.setValI(ValueList{Value(4.0)});
        const QByteArray before = encode(original);

        Row copy(original);
        copy.setDayTotal(Value(7.0)); // held in both
        copy.setDate(Value());        // dropped from the copy
        copy.setNightTotal(Value(3)); // added to the copy
        copy.setValI(ValueList{Value(5.0), Value(6.0)});
        QCOMPARE(encode(original), before);
        QCOMPARE(original.valI().size(), size_t(1));

        Row assigned;
        assigned.setValue(Value(2.0));
        assigned = original;
        assigned.setName1(QString());
        QCOMPARE(encode(original), before);
        QCOMPARE(original.name1(), QStringLiteral("2024-04-03"));

        // And the other way round: the original changed, the copies keep theirs.
        const QByteArray copied = encode(copy);
        original.setNightTotal(Value(9));
        original.setDate(Value(QStringLiteral("2026-12-01")));
        QCOMPARE(encode(copy), copied);
        QCOMPARE(copy.dayTotal(), Value(7.0));
        QVERIFY(copy.date().isNull());

        Row moved(std::move(copy));
        QCOMPARE(encode(moved), copied);
    }

    // Fields set in any order, again and back to their defaults, read as a
    // plain array of values would.
    void anyOrderOfSets()
    {
        QRandomGenerator random(90);
        std::array<Value, 21> expected = freshValues();
        Row row;
        for (int step = 0; step < 3000; ++step) {
            const RowField &field = rowFields()[random.bounded(int(rowFields().size()))];
            const QList<Value> values = valuesFor(field.shape);
            const Value value =
                random.bounded(3) == 0 ? field.fresh : values[random.bounded(int(values.size()))];
            field.set(row, value);
            expected[size_t(field.number)] = value;
            compareFields(row, expected);
            if (step % 97 == 0) {
                const Row copy = row;
                compareFields(copy, expected);
                QCOMPARE(encode(copy), storedForm(expected));
            }
        }
        QCOMPARE(encode(row), storedForm(expected));
    }
};

QTEST_GUILESS_MAIN(TestWidgetRow)
#include "test_widget_row.moc"

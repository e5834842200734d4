/*
 * Pins down the stored byte layout of the app's records by running values through BinaryWriter and
 * BinaryReader and comparing bytes, fields and failures. One adapter registry, filled before the
 * first test, serves the whole class, since writer and reader look up record types in it. Tests
 * take two paths: sample objects are encoded, decoded and compared, or bytes are put together by
 * hand to give the reader input the writer would not produce, such as missing, repeated, unknown
 * or wrongly typed fields. Because boxes already on disk use these numbers and defaults, a failing
 * expectation here means that stored data would be read differently.
 */
#include "test_record_layouts_samples.h"

#include "app/data/model/common/color_adapter.h"
#include "app/data/model/common/icon_data.h"
#include "app/data/model/demo_usage/basic_widget_id.h"
#include "app/data/model/frequency_type/frequency_type.h"
#include "app/helpers/box_functions.h"
#include "boxstore/adapter_registry.h"
#include "boxstore/box_error.h"
#include "support/test_case.h"

#include <QtTest>

using boxstore::BinaryReader;
using boxstore::BinaryWriter;
using boxstore::BoxError;
using boxstore::Value;
using boxstore::ValueMap;

// Qt Test keeps the cells of a data table as QVariant, so addColumn<Value> and QFETCH need Value
// to be a known metatype. The macro has to stand at global scope, outside the anonymous namespace
// below.
Q_DECLARE_METATYPE(boxstore::Value)

namespace {

// Builds the bytes of a stored record by hand: its tag, a count, then the
// given (number, value) pairs in the given order.
QByteArray recordBytes(int typeId, const std::vector<std::pair<int, Value>> &fields,
                       const boxstore::AdapterRegistry &registry)
{
    BinaryWriter writer(&registry);
    // A tag is the type id plus 32, so id 29 becomes byte 61 (0x3d). The test that looks up
    // adapters by tag uses the same offset.
    writer.writeByte(static_cast<quint8>(typeId + 32));
    // The count is the number of pairs passed in, so repeated and unknown field numbers count too.
    // The reader relies on it to know where the record ends.
    writer.writeFieldCount(static_cast<int>(fields.size()));
    // Pairs are written as given, neither sorted nor checked for duplicates or required fields.
    // The tests on field order, repeated titles and missing fields depend on that.
    for (const auto &[number, value] : fields)
        writer.writeField(number, value);
    return writer.toByteArray();
}

} // namespace

// Qt Test runs the private slots as tests, with initTestCase first, and takes rows for a test from
// the slot of the same name ending in _data. The helpers above the slots are not run as tests.
// They report trouble by throwing BoxError, so the failure tests can expect one exception type
// whether the reader or a helper raised it.
class TestRecordLayouts : public testsupport::TestCase {
    Q_OBJECT

    boxstore::AdapterRegistry _registry;

    QByteArray encode(const Value &value) const
    {
        // A fresh writer for each call means the result holds exactly one value, starting with its
        // tag at index 0, which the tag tests index directly.
        BinaryWriter writer(&_registry);
        writer.writeValue(value);
        return writer.toByteArray();
    }

    Value decode(const QByteArray &bytes) const
    {
        BinaryReader reader(bytes.constData(), bytes.size(), &_registry);
        Value value = reader.readValue();
        // A reader that stops too early would otherwise go unnoticed, because the value built so
        // far could still look right. Exactly one value has to use up all the bytes.
        if (reader.remaining() != 0)
            throw BoxError(QStringLiteral("bytes left over"));
        return value;
    }

    // What opening a box does with a stored value: checks it without building.
    void check(const QByteArray &bytes) const
    {
        BinaryReader reader(bytes.constData(), bytes.size(), &_registry);
        // Skipping has to advance by the same distance as reading, so the leftover test below is
        // the same as in decode. In a box, a wrong distance would put the reader out of step for
        // whatever follows.
        reader.skipValue();
        if (reader.remaining() != 0)
            throw BoxError(QStringLiteral("bytes left over"));
    }

    template <class T> std::shared_ptr<T> decodeAs(const QByteArray &bytes) const
    {
        // The cast gives null when the bytes hold another type. Turning that into a BoxError lets
        // callers dereference the result without a check of their own.
        std::shared_ptr<T> record = decode(bytes).as<T>();
        if (!record)
            throw BoxError(QStringLiteral("not a record of the expected type"));
        return record;
    }

private slots:
    void initTestCase()
    {
        // Runs once before the other slots. Each adapter is moved into the registry, and the tests
        // that need the app's record types read from it without adding more.
        for (auto adapter : box_functions::recordAdapters())
            _registry.registerAdapter(std::move(adapter));
    }

    void registersThe39AdaptersInOrder()
    {
        // This is the registration order, not numeric order: ids 0 to 39 without 7 make 39
        // entries. A new adapter has to be added here at the position where recordAdapters returns
        // it.
        const QList<int> expected{0,  1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13,
                                  15, 24, 38, 36, 25, 26, 27, 37, 28, 14, 16, 17, 18,
                                  19, 20, 21, 33, 22, 23, 34, 35, 29, 30, 31, 32, 39};
        QList<int> ids;
        for (const auto &adapter : box_functions::recordAdapters())
            ids << adapter->typeId();
        QCOMPARE(ids, expected);
        QVERIFY(!_registry.isAdapterRegistered(7));
        // The lookup goes by tag, so id 39 is asked for as 71 and has to lead back to the adapter
        // that reports 39.
        for (int id : expected)
            QCOMPARE(_registry.forTag(id + 32)->typeId(), id);
    }

    void registeringAnIdTwiceFails()
    {
        boxstore::AdapterRegistry registry;
        registry.registerAdapter(std::make_shared<ColorAdapter>());
        // The id is what collides here: a second ColorAdapter object brings the same id as the
        // first. After the failure the registry still has to accept the icon adapter, whose id is
        // 11.
        QVERIFY_THROWS_EXCEPTION(BoxError, registry.registerAdapter(std::make_shared<ColorAdapter>()));
        // A different adapter class under a free id is still accepted.
        registry.registerAdapter(std::make_shared<IconDataAdapter>());
        QVERIFY(registry.isAdapterRegistered(11));
    }

    void idOutsideTheRangeFails()
    {
        boxstore::AdapterRegistry registry;
        try {
            // With the offset of 32, id 223 gives tag 255, the last one that fits in a byte, while
            // 224 would give 256. The query itself has to throw rather than answer false.
            registry.isAdapterRegistered(224);
            QFAIL("id 224 was accepted");
        } catch (const BoxError &error) {
            QCOMPARE(error.message(), QStringLiteral("TypeId 224 not allowed."));
        }
    }

    void adaptersCompareByClassAndHashByTypeId()
    {
        // Two separate objects of one adapter class have to be equal, so equality can't rest on
        // the address. The hash is that of the type id alone, 18 for FrequencyTypeIdAdapter.
        const FrequencyTypeIdAdapter a, b;
        const FrequencySpecialTypeAdapter c;
        QVERIFY(a == b);
        QVERIFY(!(a == c));
        QCOMPARE(a.hash(), std::hash<int>()(18));
    }

    // Rows shared by the tag test and the round trip test. The tag is the type id plus 32, so
    // TableData with id 14 has 46. The field count is the number of fields written today, so
    // adding a stored field to a record means raising its count here. Colours, icons and
    // enumerations hold a bare value after the tag and have no count, hence -1.
    void tagBytes_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("fieldCount"); // -1: not a field-numbered record
        QTest::newRow("TableData") << Value(samples::tableRow()) << 46 << 6;
        QTest::newRow("SettingsModel") << Value(std::make_shared<SettingsModel>()) << 71 << 1;
        QTest::newRow("colour") << Value(std::make_shared<QColor>(Qt::red)) << 44 << -1;
        QTest::newRow("icon") << Value(std::make_shared<IconData>(IconData{0xE415})) << 43 << -1;
        QTest::newRow("UserNotificationModel") << Value(samples::snapshot()) << 36 << 20;
        QTest::newRow("OnDemandUserNotificationListModel") << Value(samples::definition()) << 37 << 20;
        QTest::newRow("LoadFullNotificationImageModel") << Value(samples::fullImage()) << 38 << 11;
        QTest::newRow("UserAlertNotificationListModel") << Value(samples::alert()) << 40 << 42;
        QTest::newRow("AlertAttachmentsModel") << Value(std::make_shared<AlertAttachmentsModel>()) << 41 << 7;
        QTest::newRow("Attachments") << Value(samples::attachment()) << 42 << 6;
        QTest::newRow("AppRemoteMessageModel") << Value(samples::message()) << 48 << 6;
        QTest::newRow("DemoUsageModel") << Value(samples::widget()) << 52 << 19;
        QTest::newRow("DemoUsageModelData") << Value(samples::dataRow()) << 53 << 21;
        QTest::newRow("ChartSampleData") << Value(samples::point()) << 54 << 19;
        QTest::newRow("GraphsData") << Value(std::make_shared<GraphsData>()) << 61 << 3;
        QTest::newRow("OperatorReportModel") << Value(std::make_shared<OperatorReportModel>()) << 62 << 5;
        QTest::newRow("ChartDynamicSampleData") << Value(samples::dynamicPoint()) << 63 << 2;
        QTest::newRow("ReportDrillDownModel") << Value(std::make_shared<ReportDrillDownModel>()) << 64 << 7;
        QTest::newRow("DemoUsageGaugeModelData") << Value(DemoUsageGaugeModelData::zero()) << 65 << 1;
        QTest::newRow("DemoUsagePieModelData") << Value(std::make_shared<DemoUsagePieModelData>()) << 67 << 2;
        QTest::newRow("AnnualPowerUsageModel") << Value(std::make_shared<AnnualPowerUsageModel>()) << 47 << 4;
        QTest::newRow("AnnualPowerUsageFilterModel") << Value(samples::annualFilter()) << 56 << 4;
        QTest::newRow("CompanyList") << Value(std::make_shared<CompanyList>()) << 57 << 2;
        QTest::newRow("UserBuildingsList") << Value(std::make_shared<UserBuildingsList>()) << 58 << 2;
        QTest::newRow("ValueTypesList") << Value(std::make_shared<ValueTypesList>()) << 59 << 2;
        QTest::newRow("YearList") << Value(std::make_shared<YearList>()) << 60 << 1;
        QTest::newRow("MonthlyPowerUsageFilterModel") << Value(samples::monthlyFilter()) << 68 << 4;
        // The object has an id and a name but the count is 1, because only the id is written. The
        // round trip test treats this row separately.
        QTest::newRow("MonthList") << Value(std::make_shared<MonthList>(MonthList{"05", "May"})) << 69 << 1;
        QTest::newRow("MonthlyPowerUsageModel")
            << Value(std::make_shared<MonthlyPowerUsageModel>()) << 70 << 6;
        QTest::newRow("FrequencySpecialType")
            << Value(std::make_shared<FrequencySpecialType>(FrequencySpecialType::onDemand)) << 51 << -1;
        QTest::newRow("AlertAttachmentType")
            << Value(std::make_shared<AlertAttachmentType>(AlertAttachmentType::image)) << 45 << -1;
    }

    void tagBytes()
    {
        QFETCH(Value, value);
        QFETCH(int, tag);
        QFETCH(int, fieldCount);
        const QByteArray bytes = encode(value);
        QCOMPARE(quint8(bytes.at(0)), quint8(tag));
        if (fieldCount >= 0) {
            // Byte 0 is the tag, byte 1 the field count and byte 2 the number of the first field.
            // For TableData that makes 46, 6, 0.
            QCOMPARE(int(quint8(bytes.at(1))), fieldCount);
            // Field numbers are written in ascending order: the first one is 0.
            QCOMPARE(int(quint8(bytes.at(2))), 0);
        }
    }

    // Written, read and written again, every record gives the same bytes:
    // no field is lost or changed on the way.
    void roundTripKeepsEveryField_data() { tagBytes_data(); }

    // Uses the rows of the tag test and compares encoded bytes instead of objects, so the record
    // classes need no equality operator for it. The bytes are also skipped once, which shows that
    // checking accepts what the writer produces.
    void roundTripKeepsEveryField()
    {
        QFETCH(Value, value);
        QFETCH(int, tag);
        const QByteArray bytes = encode(value);
        check(bytes);
        const Value back = decode(bytes);
        QCOMPARE(back.kind(), Value::Kind::Object);
        // Comparing bytes can't reveal the lost name, since it is absent from both encodings. The
        // id and the missing name are therefore checked on the object itself.
        if (tag == 69) { // MonthList: its name is not stored
            QCOMPARE(back.as<MonthList>()->id, std::optional<QString>("05"));
            QVERIFY(!back.as<MonthList>()->name);
        }
        QCOMPARE(encode(back), bytes);
    }

    void colourIsStoredAsLittleEndianArgb()
    {
        const QByteArray bytes = encode(Value(std::make_shared<QColor>(QColor::fromRgba(0xFF1DE9B6))));
        // 0x2c is 44, the colour id 12 plus 32. The four bytes after it are 0xFF1DE9B6 from the
        // lowest byte up: b6, e9, 1d, and ff for alpha.
        QCOMPARE(bytes, QByteArray::fromHex("2cb6e91dff"));
        QCOMPARE(decodeAs<QColor>(bytes)->rgba(), 0xFF1DE9B6u);
        // Alpha is kept.
        QCOMPARE(
            decodeAs<QColor>(encode(Value(std::make_shared<QColor>(QColor::fromRgba(0x80102030)))))->rgba(),
            0x80102030u);
    }

    void iconIsStoredAsItsCodePoint()
    {
        const QByteArray bytes =
            encode(Value(std::make_shared<IconData>(IconData{0xE415, QStringLiteral("Other")})));
        // 0x2b is 43, the icon id 11 plus 32, followed by 0xE415 as four bytes, lowest first. The
        // font family "Other" leaves no trace in the bytes, so the icon reads back with "Material
        // Icons".
        QCOMPARE(bytes, QByteArray::fromHex("2b15e40000"));
        const auto icon = decodeAs<IconData>(bytes);
        QCOMPARE(icon->codePoint, 0xE415u);
        QCOMPARE(icon->fontFamily, QStringLiteral("Material Icons"));
    }

    // The position is the integer value of the enumerator that a stored byte has to produce. A
    // byte beyond the known ones gives none, at 0, and does not fail: for FrequencyTypeId, 7 is
    // still onDemand and 8 becomes none.
    void oneByteEnumerations_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("position");
        QTest::newRow("FrequencySpecialType 9 is none") << 19 << 9 << 0;
        QTest::newRow("FrequencySpecialType 2") << 19 << 2 << 2;
        QTest::newRow("FrequencyTypeId 7 is onDemand") << 18 << 7 << 7;
        QTest::newRow("FrequencyTypeId 8 is none") << 18 << 8 << 0;
        QTest::newRow("BasicWidgetId 30 is chart30") << 23 << 30 << 30;
        QTest::newRow("BasicWidgetId 40 is none") << 23 << 40 << 0;
        QTest::newRow("BasicWidgetGroupId 8") << 34 << 8 << 8;
        QTest::newRow("BasicWidgetGroupId 9 is none") << 34 << 9 << 0;
        QTest::newRow("AppRemoteMessageType 1 is alert") << 17 << 1 << 1;
        QTest::newRow("AppRemoteMessageType 2 is none") << 17 << 2 << 0;
    }

    void oneByteEnumerations()
    {
        QFETCH(int, typeId);
        QFETCH(int, byte);
        QFETCH(int, position);
        QByteArray bytes;
        // The whole stored form is two bytes, the tag and the value. FrequencyTypeId onDemand, for
        // example, is 50 followed by 7.
        bytes.append(char(typeId + 32)).append(char(byte));
        const Value value = decode(bytes);
        // Stays -1 if a row names a type id without a case below, so the final comparison fails.
        // The cases are needed because each id yields a different C++ type, which has to be named
        // when the value is cast.
        int read = -1;
        switch (typeId) {
        case 17:
            read = int(*value.as<AppRemoteMessageType>());
            break;
        case 18:
            read = int(*value.as<FrequencyTypeId>());
            break;
        case 19:
            read = int(*value.as<FrequencySpecialType>());
            break;
        case 23:
            read = int(*value.as<BasicWidgetId>());
            break;
        case 34:
            read = int(*value.as<BasicWidgetGroupId>());
            break;
        }
        QCOMPARE(read, position);
    }

    void attachmentTypeUsesFourBytesAndRejectsUnknownPositions()
    {
        // Unlike the one-byte enumerations, this type stores its position in four bytes, lowest
        // first: 0x2d is 13 plus 32, and pdf is 2.
        QCOMPARE(encode(Value(std::make_shared<AlertAttachmentType>(AlertAttachmentType::pdf))),
                 QByteArray::fromHex("2d02000000"));
        QCOMPARE(*decodeAs<AlertAttachmentType>(QByteArray::fromHex("2d01000000")),
                 AlertAttachmentType::image);
        // Position 3 lies just past pdf, and the next line sets all four bytes to ff. Both have to
        // throw, where the one-byte enumerations would fall back to none.
        QVERIFY_THROWS_EXCEPTION(BoxError, decode(QByteArray::fromHex("2d03000000")));
        QVERIFY_THROWS_EXCEPTION(BoxError, decode(QByteArray::fromHex("2dffffffff")));
    }

    void fieldsAreReadInAnyOrderAndUnknownNumbersSkipped()
    {
        // Field 9 is unknown to GraphsData, which uses 0 to 2. Its value is a map placed before
        // fields 1 and 0, so the reader has to step over the whole nested value to find them.
        const QByteArray bytes = recordBytes(29,
                                             {{2, Value("#00FF00")},
                                              {9, Value(ValueMap{{Value("later"), Value(1)}})},
                                              {1, Value("Series")},
                                              {0, Value("value1")}},
                                             _registry);
        check(bytes);
        const auto graph = decodeAs<GraphsData>(bytes);
        QCOMPARE(graph->valueField, QStringLiteral("value1"));
        QCOMPARE(graph->title, QStringLiteral("Series"));
        QCOMPARE(graph->color, QStringLiteral("#00FF00"));
        // Written back it has its own three fields again, in order.
        QCOMPARE(encode(Value(graph)).at(1), char(3));
    }

    void missingFieldsTakeTheirDefaults()
    {
        const auto graph =
            decodeAs<GraphsData>(recordBytes(29, {{1, Value("t")}, {0, Value("v")}}, _registry));
        QCOMPARE(graph->color, QString());

        // Only fields 0, 1 and 2 are supplied, which is the least this record accepts. Everything
        // compared below comes from defaults, including a gauge object that has to exist so that
        // it can be dereferenced.
        const auto widget = decodeAs<DemoUsageModel>(recordBytes(
            20, {{0, Value("w")}, {1, Value(boxstore::ValueList{})}, {2, Value(true)}}, _registry));
        QCOMPARE(widget->yLabel, QStringLiteral("Value"));
        QCOMPARE(widget->valueField, Value(0.0));
        QCOMPARE(widget->basicWidgetId, BasicWidgetId::none);
        QCOMPARE(widget->gauge->gaugeValue, Value(0.0));
        QVERIFY(widget->pieData.empty());

        // A record with a field count of 0 is still valid here. The two number formats then come
        // from the default list rather than from an empty one.
        const auto settings = decodeAs<SettingsModel>(recordBytes(39, {}, _registry));
        const std::vector<NumberFormat> expected{{1, "US"}, {2, "Europe"}};
        QVERIFY(settings->numberFormats == expected);

        // A stored null reads like a missing field.
        const auto row = decodeAs<DemoUsageModelData>(recordBytes(21, {{9, Value()}}, _registry));
        // Defaults differ between fields of one record: value falls back to 0.0, while dailyValue
        // stays null and the list is empty.
        QCOMPARE(row->value(), Value(0.0));
        QVERIFY(row->dailyValue().isNull());
        QVERIFY(row->valI().empty());
    }

    void olderStoredRecordsReadWithTheLaterFieldsDefaulted()
    {
        // A snapshot stored without fields 13 to 19.
        auto snapshot = samples::snapshot();
        // Fields 0 to 12 make 13 of the 20 written today. Numbers 13 to 19 are simply absent, as
        // they would be in a box filled earlier, so each needs a default in the adapter.
        std::vector<std::pair<int, Value>> fields{{0, Value(snapshot->userNotificationId)},
                                                  {1, Value(snapshot->notificationId)},
                                                  {2, Value("t")},
                                                  {3, Value("tn")},
                                                  {4, Value("nn")},
                                                  {5, Value("ft")},
                                                  {6, Value("fti")},
                                                  {7, Value("img")},
                                                  {8, Value("c")},
                                                  {9, Value("sm")},
                                                  {10, Value("m")},
                                                  {11, Value(true)},
                                                  {12, Value(false)}};
        const auto old = decodeAs<UserNotificationModel>(recordBytes(4, fields, _registry));
        QCOMPARE(old->userId, 0);
        QCOMPARE(old->frequencySpecialType, FrequencySpecialType::none);
        QCOMPARE(old->frequencyTypeId, FrequencyTypeId::none);
        QCOMPARE(old->moduleId, 0);
        QVERIFY(!old->isChartData && old->chartData.empty() && old->chartSampleData().empty());

        // An alert stored before fields 29 to 41 existed.
        auto alert = samples::alert();
        QByteArray alertBytes = encode(Value(alert));
        const auto complete = decodeAs<UserAlertNotificationListModel>(alertBytes);
        // The sample holds 2, while the default expected further down is 1. This shows that the
        // later 1 comes from the missing field and not from the sample.
        QCOMPARE(complete->notificationType, 2);
        // Starts one byte in, because readFields begins at the field count and the tag comes
        // before it.
        BinaryReader reader(alertBytes.constData() + 1, alertBytes.size() - 1, &_registry);
        const boxstore::FieldTable table = reader.readFields();
        std::vector<std::pair<int, Value>> first29;
        // Keeps numbers 0 to 28, so 29 of the 42 fields, and wraps them again under id 8 with a
        // count of 29. Taking the values from an encoded alert keeps them in the form the writer
        // gives them.
        for (int n = 0; n <= 28; ++n)
            first29.emplace_back(n, table.value(n));
        const auto older = decodeAs<UserAlertNotificationListModel>(recordBytes(8, first29, _registry));
        QCOMPARE(older->notificationType, 1);
        QVERIFY(!older->isChartData && !older->isTicket);
        QCOMPARE(older->interfaceName, QString());
        // The attachment and the icon nested in it belong to the fields that were kept, so cutting
        // off the later ones must not disturb them.
        QCOMPARE(older->attachments.size(), size_t(1));
        QCOMPARE(older->attachments.front()->icon.codePoint, 0xE415u);
    }

    void requiredFieldsAndWrongTypesFail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const auto bytes = [this](int id, std::vector<std::pair<int, Value>> fields) {
            return recordBytes(id, fields, _registry);
        };
        QTest::newRow("GraphsData without field 0") << bytes(29, {{1, Value("t")}});
        // For a required field a stored null counts as missing and fails. In an optional field the
        // same null gives the default, as the test of defaults shows.
        QTest::newRow("GraphsData with null title") << bytes(29, {{0, Value("v")}, {1, Value()}});
        QTest::newRow("DemoUsageModel without status")
            << bytes(20, {{0, Value("w")}, {1, Value(boxstore::ValueList{})}});
        QTest::newRow("TableData meter as text") << bytes(
            14, {{0, Value("a")}, {1, Value("b")}, {2, Value("c")}, {3, Value("d")}, {5, Value("4")}});
        QTest::newRow("ChartSampleData colour as text") << bytes(22, {{6, Value("#FF0000")}});
        QTest::newRow("ChartSampleData y as text") << bytes(22, {{1, Value("12")}});
        QTest::newRow("AppRemoteMessageModel without messageId") << bytes(
            16,
            {{0, Value("t")}, {1, Value("b")}, {2, Value(ValueMap{})}, {3, Value(false)}, {4, Value(false)}});
        // The first key is text and only the second is a number, so looking at the first entry
        // alone would let this map through.
        QTest::newRow("AppRemoteMessageModel data keyed by a number")
            << bytes(16, {{0, Value("t")},
                          {1, Value("b")},
                          {2, Value(ValueMap{{Value("a"), Value(1)}, {Value(7), Value("x")}})},
                          {3, Value(false)},
                          {4, Value(false)},
                          {5, Value("m")}});
        QTest::newRow("AnnualPowerUsageModel with a list of texts as rows")
            << bytes(15, {{0, Value("t")}, {1, Value(QStringList{"x"})}, {2, Value(true)}});
        // The element is a well-formed record, only of the wrong class: a chart point where
        // DemoUsageModel expects its own data rows. Being readable is not enough for a list
        // element.
        QTest::newRow("list element of another record type") << bytes(
            20,
            {{0, Value("w")}, {1, Value(boxstore::ValueList{Value(samples::point())})}, {2, Value(true)}});
        QTest::newRow("null in a list of records")
            << bytes(20, {{0, Value("w")}, {1, Value(boxstore::ValueList{Value()})}, {2, Value(true)}});
        // The last value given for a number decides, so the null replaces the earlier "t" and the
        // required title is missing.
        QTest::newRow("GraphsData title given twice, the last one null")
            << bytes(29, {{0, Value("v")}, {1, Value("t")}, {1, Value()}});
    }

    void requiredFieldsAndWrongTypesFail()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY_THROWS_EXCEPTION(BoxError, decode(bytes));
        // Opening a box checks the bytes without building the record, and
        // must fail alike: such a frame is damage, not a record read later.
        QVERIFY_THROWS_EXCEPTION(BoxError, check(bytes));
    }

    // The mirror image of the previous test: the writer has to refuse what the reader would
    // reject, or a box could take in a record that fails when it is opened. Each sample is valid
    // until one part of it is spoiled.
    void valuesThatCouldNotBeReadBackAreNotWritten_data()
    {
        QTest::addColumn<Value>("value");
        auto nullInList = samples::alert();
        nullInList->attachments.push_back(nullptr);
        auto textNumber = samples::point();
        textNumber->y = Value("12");
        auto numberKey = samples::message();
        numberKey->data.push_back({Value(7), Value("x")});
        auto nullWidget = samples::snapshot();
        nullWidget->chartData.push_back(nullptr);
        QTest::newRow("null attachment") << Value(nullInList);
        QTest::newRow("text as a point's y") << Value(textNumber);
        QTest::newRow("message data with a number key") << Value(numberKey);
        QTest::newRow("null widget") << Value(nullWidget);
        // The cast forces a position that has no enumerator. It is the same 3 that the reader
        // rejects in the four-byte test.
        QTest::newRow("attachment type out of range")
            << Value(std::make_shared<AlertAttachmentType>(static_cast<AlertAttachmentType>(3)));
    }

    void valuesThatCouldNotBeReadBackAreNotWritten()
    {
        QFETCH(Value, value);
        QVERIFY_THROWS_EXCEPTION(BoxError, encode(value));
    }

    void aRecordCutShortFails()
    {
        const QByteArray bytes = encode(Value(samples::tableRow()));
        try {
            // Dropping three bytes from the end leaves the tag and the field count intact, so the
            // data runs out inside the record. The message is compared because decode can also
            // throw BoxError for leftover bytes.
            decode(bytes.left(bytes.size() - 3));
            QFAIL("a short record was read");
        } catch (const BoxError &error) {
            QCOMPARE(error.message(), QStringLiteral("Not enough bytes available."));
        }
    }

    void valuesKeepTheirKinds()
    {
        // datapointCount stays an integer, map keys keep their order, typed
        // lists come back as generic lists.
        const auto row = decodeAs<TableData>(encode(Value(samples::tableRow())));
        // The kind is compared as well as the number, so that 12 can't come back as the
        // floating-point value 12.0.
        QCOMPARE(row->datapointCount.kind(), Value::Kind::Int);
        QCOMPARE(row->datapointCount.toInt(), 12);

        const auto message = decodeAs<AppRemoteMessageModel>(encode(Value(samples::message())));
        QCOMPARE(message->data.size(), size_t(2));
        // The data is a sequence of pairs reached by index, so these lines fix the order of the
        // entries as well as their content.
        QCOMPARE(message->data[0].key.toText(), QStringLiteral("user_id"));
        QCOMPARE(message->data[1].value, Value(3));

        // Field 13 is written as a typed integer list, and the record has to take it as a list of
        // generic values with the same elements.
        const auto stored = recordBytes(21, {{13, Value(boxstore::IntList{1, 2})}}, _registry);
        const auto data = decodeAs<DemoUsageModelData>(stored);
        QCOMPARE(data->valI().size(), size_t(2));
        QCOMPARE(data->valI()[1], Value(2));

        const auto filter = decodeAs<MonthlyPowerUsageFilterModel>(encode(Value(samples::monthlyFilter())));
        QVERIFY(filter->userBuildingsList && filter->userBuildingsList->empty()); // empty, not absent
        const auto empty = decodeAs<MonthlyPowerUsageFilterModel>(
            encode(Value(std::make_shared<MonthlyPowerUsageFilterModel>())));
        // Lists that were never set have to come back as absent, while the empty one above stays
        // present. Code that uses the filter can therefore tell "nothing chosen" from "no list".
        QVERIFY(!empty->companyList && !empty->monthList);
    }
};

// Runs the tests without a GUI application, which is enough because QColor needs none. The moc
// include has to follow, since a class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestRecordLayouts)
#include "test_record_layouts.moc"

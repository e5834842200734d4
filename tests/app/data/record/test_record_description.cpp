// The one field list of a record: every reading rule against small JSON
// fixtures (accepted, defaulted, failed with its text), the JSON writer's key
// order, and a record with every field kind through JSON, the box and back.

#include "app/data/record/record_description.h"
#include "boxstore/adapter_registry.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "support/test_case.h"

#include <QtTest>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

using boxstore::Value;
using boxstore::ValueList;
using boxstore::ValueMap;

namespace {

// Nested record of the fixtures: a required name and an optional size let the tests see both a
// nested error and a nested default from inside a Sample.
struct Part {
    QString name;
    qint64 size = 0;

    static Part fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

// One field of each kind the server's records use.
struct Sample {
    qint64 id = 0;
    QString title = QStringLiteral("Untitled");
    bool enabled = false;
    double ratio = 0.0;
    int code = 0;
    // A Value keeps the kind of number it was given, so 72 is written back as 72 and the text
    // "72.5" as the real 7.25E1.
    Value amount = 0.0;
    // Starts out null and stays null when the key is missing; toJson() then writes null, not 0.
    Value measure;
    Value anything;
    Value date;
    ValueList values;
    // The optional keeps "no list" apart from "empty list": an absent key is written back as null,
    // [] as [].
    std::optional<std::vector<std::shared_ptr<Part>>> maybeParts;
    std::vector<std::shared_ptr<Part>> parts;
    std::shared_ptr<Part> main;
    // Listed with jsonField and so without a stored number: it is read from and written to JSON
    // but is no part of the box record.
    ValueMap extra;
    // Filled by Sample::fromJson() alone; toJson() goes through the list and so leaves it out.
    QString derived; // in no list

    static Sample fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

using namespace record;

// Each field carries one rule for JSON and one for the box. The name must be present in both; a
// missing size becomes 0, so {"name":"b"} is written back as {"name":"b","size":0}.
constexpr auto kPartFields = describe<Part>("Part",
                                            field(&Part::name, "name", 0, json::required(), box::required()),
                                            field(&Part::size, "size", 1, json::orEmpty(), box::orEmpty()));

using S = Sample;
// The order of the entries is the order of the written keys, and the numbers identify the fields
// in the box. They run from 0 to 12 without a gap, which storedFieldsFollowTheirNumbers() checks,
// so a new stored field needs the next number and a new count there. The title has different
// defaults on purpose, "Untitled" from JSON and "Stored" from the box, so that a test can tell
// which rule was applied.
constexpr auto kSampleFields = describe<S>(
    "Sample",
    field(&S::id, "id", 0, json::required(), box::required()),
    field(&S::title, "title", 1, json::orDefault("Untitled"), box::orDefault("Stored")),
    field(&S::enabled, "enabled", 2, json::orEmpty(), box::orEmpty()),
    field(&S::ratio, "ratio", 3, json::orDefault(0.5), box::orEmpty()),
    field(&S::code, "code", 4, json::orEmpty<json::DecimalText>(), box::orEmpty()),
    field(&S::amount, "amount", 5, json::orDefault<json::NumberOrText<>>(0.0), box::orDefault(0.0)),
    field(&S::measure, "measure", 6, json::orEmpty<json::Number>(), box::orEmpty<record_layout::NumberCodec>()),
    field(&S::anything, "anything", 7, json::orDefault(""), box::orEmpty()),
    field(&S::date, "date", 8, json::orDefault<json::IntegerAsText>(""), box::orEmpty()),
    field(&S::values, "values", 9, json::orEmpty<json::ListOrMissing>(), box::orEmpty()),
    field(&S::maybeParts, "maybe_parts", 10, json::orEmpty(), box::orEmpty()),
    field(&S::parts, "parts", 11, json::required(), box::required()),
    field(&S::main, "main", 12, json::orEmpty(), box::orEmpty()),
    jsonField(&S::extra, "extra", json::orEmpty()));

// Defined below the list, not in the struct: the list takes pointers to members, so Part must be
// complete before it, and this body needs the list.
Part Part::fromJson(const boost::json::object &json)
{
    return kPartFields.fromJson(json);
}
boost::json::object Part::toJson() const
{
    return kPartFields.toJson(*this);
}
Sample Sample::fromJson(const boost::json::object &json)
{
    // A broken rule throws here, so the step below works on a fully read record. A missing title
    // has already become "Untitled" by then.
    Sample sample = kSampleFields.fromJson(json);
    sample.derived = sample.title.toUpper(); // a hand step after the list
    return sample;
}
boost::json::object Sample::toJson() const
{
    return kSampleFields.toJson(*this);
}

// The id has to differ from SampleAdapter's 200, as both adapters go into one registry.
class PartAdapter final : public record_layout::RecordAdapter<Part> {
public:
    PartAdapter() : RecordAdapter(201, kPartFields) {}
};

// Its id 200 shows up in the bytes as 200 + 32, which storedDefaultsDifferFromJsonDefaults()
// writes by hand.
class SampleAdapter final : public record_layout::RecordAdapter<Sample> {
public:
    SampleAdapter() : RecordAdapter(200, kSampleFields) {}
};

// Throws when the text is not JSON or its top level is not an object, so a mistake in a fixture
// ends the test at once.
boost::json::object parse(const QByteArray &text)
{
    return boost::json::parse(std::string_view(text.constData(), size_t(text.size()))).as_object();
}

// The serializer writes reals with an exponent and integers without: 0.5 becomes 5E-1, 3.0 becomes
// 3E0 and 3 stays 3. Expected texts in the tables therefore also check the kind of a number.
QByteArray jsonText(const boost::json::value &json)
{
    return QByteArray::fromStdString(boost::json::serialize(json));
}

} // namespace

class TestRecordDescription : public testsupport::TestCase {
    Q_OBJECT

    boxstore::AdapterRegistry _registry;

private slots:
    // Runs once, before the tests that write to the box. Part needs its own adapter because a
    // Sample holds Parts in its lists and in main.
    void initTestCase()
    {
        _registry.registerAdapter(std::make_shared<SampleAdapter>());
        _registry.registerAdapter(std::make_shared<PartAdapter>());
    }

    // Each row adds keys to the smallest valid object {"id":1,"parts":[]} and
    // names the key whose written-back value it checks, or the error text.
    void readingRules_data()
    {
        // Holds the inside of an object without its braces; readingRules() adds them.
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("written"); // the key's value in toJson()
        QTest::addColumn<QString>("error");      // empty: reading succeeds

        const auto ok = [](const char *name, const char *keys, const char *key, const char *written) {
            QTest::newRow(name) << QByteArray(keys) << QByteArray(key) << QByteArray(written) << QString();
        };
        // Key and written value stay empty, as a row that must fail never gets as far as writing.
        const auto fails = [](const char *name, const char *keys, const char *error) {
            QTest::newRow(name) << QByteArray(keys) << QByteArray() << QByteArray() << QString(error);
        };

        // required
        ok("required present", R"("id":7)", "id", "7");
        // Null counts as missing. It replaces the id 1 of the base object, which is how a row can
        // take a required key away.
        fails("required missing", R"("id":null)", "Sample: \"id\" is required");
        fails("required of another type", R"("id":"7")", "Sample: \"id\" is not an integer");
        // The value is whole, but the parser makes 7.0 a real, and the integer rule goes by the
        // kind and not by the value.
        fails("integer given as real", R"("id":7.0)", "Sample: \"id\" is not an integer");
        fails("required list missing", R"("parts":null)", "Sample: \"parts\" is required");
        // default when missing, null as the default
        ok("default when missing", "", "title", R"("Untitled")");
        ok("null gives the default", R"("title":null)", "title", R"("Untitled")");
        ok("default kept apart from a value", R"("title":"Lobby")", "title", R"("Lobby")");
        // A default stands in for a missing key or null only; a present value of the wrong type is
        // an error.
        fails("default of another type", R"("title":5)", "Sample: \"title\" is not a text");
        ok("empty when missing", "", "enabled", "false");
        fails("boolean as number", R"("enabled":1)", "Sample: \"enabled\" is not a boolean");
        // 0.5 comes from the JSON rule and not from the member's own initial 0.0.
        ok("real default", "", "ratio", "5E-1");
        // The other way round from the id: a real field takes an integer, and it is a real from
        // then on.
        ok("real from integer", R"("ratio":2)", "ratio", "2E0");
        // text holding a decimal integer
        ok("decimal text", R"("code":"12")", "code", R"("12")");
        // The member is an int, so the missing key gives 0, and the writer turns it back into
        // text.
        ok("decimal text missing", "", "code", R"("0")");
        fails("decimal text not a number", R"("code":"12a")",
              "Sample: \"code\" is not a text holding a decimal integer");
        fails("decimal text as number", R"("code":12)", "Sample: \"code\" is not a text holding a decimal integer");
        // number or text
        ok("number text gives a real", R"("amount":"72.5")", "amount", "7.25E1");
        ok("integer stays an integer", R"("amount":72)", "amount", "72");
        // Empty text falls to the default 0.0 and is not reported as a text without a number.
        ok("empty text is missing", R"("amount":"")", "amount", "0E0");
        fails("text that is no number", R"("amount":"many")",
              "Sample: \"amount\" is not a number or a numeric text");
        fails("boolean for a number", R"("amount":true)", "Sample: \"amount\" is not a number or a numeric text");
        // integer kept apart from real
        ok("integer kept", R"("measure":3)", "measure", "3");
        ok("real kept", R"("measure":3.0)", "measure", "3E0");
        // Number is stricter than the NumberOrText rule of amount, which would have read this
        // text.
        fails("number as text", R"("measure":"3")", "Sample: \"measure\" is not a number");
        // any value as sent
        ok("any: object kept in order", R"("anything":{"b":1,"a":[true,null]})", "anything",
           R"({"b":1,"a":[true,null]})");
        ok("any: default", "", "anything", R"("")");
        // The integer's digits become the text, so a date sent as a number and one sent as text
        // both end up as text.
        ok("integer as text", R"("date":20240501)", "date", R"("20240501")");
        ok("date text as sent", R"("date":"2024-05-01")", "date", R"("2024-05-01")");
        // list rules
        ok("list as sent", R"("values":[1,"two",3.5])", "values", R"([1,"two",3.5E0])");
        // ListOrMissing treats an object like a missing key, whereas maybe_parts, without that
        // rule, refuses a wrong type.
        ok("not a list gives an empty list", R"("values":{"a":1})", "values", "[]");
        ok("optional list absent", "", "maybe_parts", "null");
        ok("optional list empty", R"("maybe_parts":[])", "maybe_parts", "[]");
        // One bad element refuses the whole list: the valid first part is not kept, and the
        // message names the list, not the element.
        fails("list element of another type", R"("maybe_parts":[{"name":"a"},3])",
              "Sample: \"maybe_parts\" is not a list");
        // nested records and lists of them
        ok("nested list", R"("parts":[{"name":"a","size":2},{"name":"b"}])", "parts",
           R"([{"name":"a","size":2},{"name":"b","size":0}])");
        ok("nested record", R"("main":{"name":"m"})", "main", R"({"name":"m","size":0})");
        // The inner record's message is kept whole behind the outer field's name, so the text
        // leads from Sample through main to the missing name.
        fails("nested record's own error", R"("main":{"size":2})",
              "Sample: \"main\" holds Part: \"name\" is required");
        fails("nested record not an object", R"("main":[])", "Sample: \"main\" is not an object");
    }

    void readingRules()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, written);
        QFETCH(QString, error);
        boost::json::object json = parse(R"({"id":1,"parts":[]})");
        if (!keys.isEmpty()) {
            // Assignment replaces a key that is already there, so a row can override id or parts
            // as well as add other keys.
            for (const auto &entry : parse("{" + keys + "}"))
                json[entry.key()] = entry.value();
        }
        try {
            const Sample sample = Sample::fromJson(json);
            // A row that expects an error ends here if reading succeeds, before its empty key
            // would be looked up below.
            QVERIFY2(error.isEmpty(), "reading succeeded");
            const boost::json::object back = sample.toJson();
            QCOMPARE(jsonText(back.at(std::string_view(key.constData(), size_t(key.size())))), written);
        } catch (const record::JsonError &failure) {
            // Checks both ways: an expected failure must match its text exactly, and an unexpected
            // one is compared with the empty text and so fails with its message shown.
            QCOMPARE(QString::fromUtf8(failure.what()), error);
        }
    }

    // The input has three keys in the reverse of list order. The output must have all fourteen,
    // including those that were never sent, in the order of the list.
    void writesKeysInListOrderAndAHandStepRuns()
    {
        const Sample sample = Sample::fromJson(parse(R"({"parts":[],"title":"lobby","id":3})"));
        QCOMPARE(sample.derived, QStringLiteral("LOBBY"));
        QStringList keys;
        for (const auto &entry : sample.toJson())
            keys << QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size()));
        QCOMPARE(keys, (QStringList{"id", "title", "enabled", "ratio", "code", "amount", "measure", "anything",
                                    "date", "values", "maybe_parts", "parts", "main", "extra"}));
    }

    void storedFieldsFollowTheirNumbers()
    {
        const std::vector<record_layout::Field<Sample>> stored = kSampleFields.storedFields();
        // Fourteen entries less extra, which has no number.
        QCOMPARE(stored.size(), size_t(13));
        for (size_t i = 0; i < stored.size(); ++i)
            QCOMPARE(stored[i].number, int(i));
    }

    // JSON -> record -> box -> record -> JSON gives the same JSON, with every
    // field kind set away from its default.
    void roundTripThroughTheBox()
    {
        // The keys stand in list order because the comparison below is of serialised text, which
        // keeps the order. The empty maybe_parts must come back as [] and not as null, and extra
        // is empty because the box does not carry it.
        const QByteArray text = R"({"id":9,"title":"Lobby","enabled":true,"ratio":2.5E-1,"code":"-4",)"
                                R"("amount":7.25E1,"measure":3,"anything":{"k":[1,2.5E0]},"date":"2024-05-01",)"
                                R"("values":[1,"two"],"maybe_parts":[],"parts":[{"name":"p","size":3}],)"
                                R"("main":{"name":"m","size":1},"extra":{}})";
        const auto sample = std::make_shared<Sample>(Sample::fromJson(parse(text)));
        // The writer finds the adapter for the record, and for the Parts inside it, through the
        // registry.
        boxstore::BinaryWriter writer(&_registry);
        writer.writeValue(Value(sample));
        const QByteArray bytes = writer.toByteArray();
        // The reader is given a bare pointer and a length, so bytes has to stay alive until the
        // value has been read.
        boxstore::BinaryReader reader(bytes.constData(), bytes.size(), &_registry);
        const std::shared_ptr<Sample> back = reader.readValue().as<Sample>();
        QVERIFY(back);
        // The fixture goes through the same parser and serializer, so only a changed value, kind
        // or key order can make a difference, not spacing.
        QCOMPARE(jsonText(back->toJson()), jsonText(parse(text)));
    }

    // Keys are looked for in list order first; any other order, unknown keys
    // between them and missing ones read the same record.
    void keyOrderDoesNotMatter_data()
    {
        // One column is enough, as every row must give the same record.
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("list order") << QByteArray(R"({"id":9,"title":"Lobby","enabled":true,"ratio":2.5E-1,)"
                                                  R"("code":"-4","parts":[{"name":"p"}],"main":{"name":"m"}})");
        QTest::newRow("reversed") << QByteArray(R"({"main":{"name":"m"},"parts":[{"name":"p"}],"code":"-4",)"
                                                R"("ratio":2.5E-1,"enabled":true,"title":"Lobby","id":9})");
        // The extra keys are near misses: an id inside the object y and a key id2 must not be
        // taken for the record's own id, which stays 9.
        QTest::newRow("unknown keys between") << QByteArray(
            R"({"x":1,"id":9,"title":"Lobby","y":{"id":3},"enabled":true,"ratio":2.5E-1,"code":"-4",)"
            R"("id2":7,"parts":[{"name":"p"}],"main":{"name":"m"},"z":null})");
        QTest::newRow("shuffled") << QByteArray(R"({"ratio":2.5E-1,"id":9,"main":{"name":"m"},"enabled":true,)"
                                                R"("title":"Lobby","parts":[{"name":"p"}],"code":"-4"})");
    }

    void keyOrderDoesNotMatter()
    {
        QFETCH(QByteArray, text);
        const Sample sample = Sample::fromJson(parse(text));
        // Keys that no row sends appear with their JSON defaults, such as amount 0E0 and measure
        // null, and the size of each nested part is filled in as 0.
        QCOMPARE(jsonText(sample.toJson()),
                 QByteArray(R"({"id":9,"title":"Lobby","enabled":true,"ratio":2.5E-1,"code":"-4","amount":0E0,)"
                            R"("measure":null,"anything":"","date":"","values":[],"maybe_parts":null,)"
                            R"("parts":[{"name":"p","size":0}],"main":{"name":"m","size":0},"extra":{}})"));
    }

    void storedDefaultsDifferFromJsonDefaults()
    {
        // Only the required fields stored: the box's own defaults apply.
        boxstore::BinaryWriter writer(&_registry);
        // Builds the record byte by byte, since the adapter's own writer is not what is tested
        // here. The first byte is the type id 200 moved up by 32.
        writer.writeByte(200 + 32);
        // Must equal the number of writeField() calls that follow.
        writer.writeFieldCount(2);
        // Numbers 0 and 11 are id and parts, the two fields with a required rule for the box.
        writer.writeField(0, Value(5));
        writer.writeField(11, Value(ValueList{}));
        const QByteArray bytes = writer.toByteArray();
        boxstore::BinaryReader reader(bytes.constData(), bytes.size(), &_registry);
        const std::shared_ptr<Sample> back = reader.readValue().as<Sample>();
        // Only the box rule gives this text; the JSON rule and the member's initial value both say
        // "Untitled".
        QCOMPARE(back->title, QStringLiteral("Stored"));
        QVERIFY(!back->maybeParts);
        QCOMPARE(back->amount, Value(0.0));
    }
};

QTEST_GUILESS_MAIN(TestRecordDescription)
#include "test_record_description.moc"

// The four menu tree records: JSON defaults and required keys, the
// app-privilege group list, and the stored forms with their defaults.

#include "app/data/model/home_modules/home_modules_list_model.h"
#include "app/data/model/home_modules/user_module_privilege_model.h"
#include "app/data/model/view_tab/reservation_view_tab_container_model.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"
#include "app/data/model/view_tab/reservation_view_tab_group_response_model.h"
#include "app/data/record/json_codec.h"
#include "boxstore/adapter_registry.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "support/test_case.h"

#include <QTest>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <functional>
#include <set>

using boost::json::object;

namespace {

// The object is returned by value, so it outlives the temporary parse result and callers can erase
// or overwrite keys in their own copy.
object parseObject(const char *text)
{
    return boost::json::parse(text).as_object();
}

// Holds all 11 container keys, so requiredKeys can take out any one of them. The key order matters
// too: toJsonKeepsKeysAndOrder compares serialised text, so moving a key here fails that test
// unless toJson changes with it.
const char *kContainerJson = R"({"show":1,"order":2,"title":"Energy","module_id":12,"web_access":1,
    "container_id":140,"mobile_access":1,"tablet_access":0,"is_selected":true,"is_favourite":false,"user_id":1})";
// Holds all 16 group keys in the order toJson writes them, for the same two reasons. Its
// container_id 140 and module_id 12 are the ids used in the container text above.
const char *kGroupJson = R"({"show":1,"order":3,"title":"Building Map","html_id":"map","group_id":534,
    "module_id":12,"html_class":"tab","web_access":1,"container_id":140,"mobile_access":1,"tablet_access":1,
    "software_comp_type":4,"is_selected":false,"is_favourite":true,"user_id":1,"count":9})";

// Reads one JSON object as the record type named by typeId.
void fromJson(int typeId, const object &json)
{
    // The ids 0 to 3 mean privilege, module, container and group throughout these tests, and the
    // stored type byte is the same id plus 32. The record read is dropped because callers only
    // watch for an exception. An id outside the range reads nothing and so looks like a success.
    switch (typeId) {
    case 0:
        UserModulePrivilegeModel::fromJson(json);
        break;
    case 1:
        HomeModulesListModel::fromJson(json);
        break;
    case 2:
        ReservationViewTabContainerModel::fromJson(json);
        break;
    case 3:
        ReservationViewTabGroupModel::fromJson(json);
        break;
    }
}

// Every writer and reader below takes a pointer to a registry, so a test keeps the returned one in
// a local that lives longer than they do. A record type added to these tests needs its adapter
// registered here as well as an entry in each switch and in fieldCount.
boxstore::AdapterRegistry menuRegistry()
{
    boxstore::AdapterRegistry registry;
    registry.registerAdapter(std::make_shared<UserModulePrivilegeModelAdapter>());
    registry.registerAdapter(std::make_shared<HomeModulesListModelAdapter>());
    registry.registerAdapter(std::make_shared<ReservationViewTabContainerModelAdapter>());
    registry.registerAdapter(std::make_shared<ReservationViewTabGroupModelAdapter>());
    return registry;
}

// A full record of each type, as a box value.
boxstore::Value sampleRecord(int typeId)
{
    switch (typeId) {
    case 0:
        // The values are positional. The first three are plain integers, so swapping two of them
        // still compiles and only changes what the record holds.
        return std::make_shared<UserModulePrivilegeModel>(
            UserModulePrivilegeModel{7, 1, 12, QStringLiteral(R"(["140"])"), QStringLiteral(R"(["534"])")});
    case 1:
        // The selection, favourite, user and mobile access values all differ from the defaults
        // checked in moduleWithOnlyIdTakesDefaults, so a round trip that lost one of them would
        // show up as a difference.
        return std::make_shared<HomeModulesListModel>(HomeModulesListModel::fromJson(parseObject(
            R"({"id":12,"name":"Location","image":"/images/l.png","status":0,"gallery_id":3,"sort_order":2,
                "description":"d","is_selected":true,"is_favourite":true,"user_id":1,"mobile_access":1})")));
    case 2:
        return std::make_shared<ReservationViewTabContainerModel>(
            ReservationViewTabContainerModel::fromJson(parseObject(kContainerJson)));
    default:
        return std::make_shared<ReservationViewTabGroupModel>(
            ReservationViewTabGroupModel::fromJson(parseObject(kGroupJson)));
    }
}

int fieldCount(int typeId)
{
    // Indexed by type id with no range check, so only 0 to 3 may be passed. The numbers must
    // follow the adapters: storedFormHeader compares them with the count byte each adapter writes,
    // and withoutField uses them to decide which fields to copy.
    static const int counts[] = {5, 11, 11, 16};
    return counts[typeId];
}

// The registry lets the writer find the adapter for the record held in the value. The bytes start
// with the type byte, then the field count, then the first field number, as storedFormHeader
// checks.
QByteArray encode(const boxstore::AdapterRegistry &registry, const boxstore::Value &value)
{
    boxstore::BinaryWriter writer(&registry);
    writer.writeValue(value);
    return writer.toByteArray();
}

// The record's stored bytes rewritten without one field (or none, for -1).
QByteArray withoutField(const boxstore::AdapterRegistry &registry, int typeId, int missing)
{
    const QByteArray full = encode(registry, sampleRecord(typeId));
    boxstore::BinaryReader reader(full.constData(), full.size(), &registry);
    // Steps over the type byte so that readFields starts at the field count. Without it the type
    // byte would be taken for the count.
    reader.skip(1);
    const boxstore::FieldTable fields = reader.readFields();
    boxstore::BinaryWriter writer(&registry);
    // The type byte was skipped on reading, so it is rebuilt here: a group, type 3, gets 35.
    writer.writeByte(quint8(typeId + 32));
    // The count has to match the fields that follow. A privilege without field 4 is written with a
    // count of 4, and with -1 it keeps all 5.
    writer.writeFieldCount(missing < 0 ? fieldCount(typeId) : fieldCount(typeId) - 1);
    // Written in reverse: readers must not depend on the order.
    for (int number = fieldCount(typeId) - 1; number >= 0; --number) {
        // Field numbers start at 0, so -1 matches none of them and the whole record is copied.
        if (number != missing)
            writer.writeField(number, fields.value(number));
    }
    return writer.toByteArray();
}

// The type byte in the data selects the adapter, so the caller does not name a type. Bytes that
// cannot be turned into a record raise BoxError, which the failure tests below rely on.
boxstore::Value decode(const boxstore::AdapterRegistry &registry, const QByteArray &bytes)
{
    boxstore::BinaryReader reader(bytes.constData(), bytes.size(), &registry);
    return reader.readValue();
}

// Compares the records themselves and not the pointers, because a decoded record is a different
// object from the sample. Both values must hold the type that typeId names, since the results of
// as are dereferenced without a check.
bool sameRecord(int typeId, const boxstore::Value &a, const boxstore::Value &b)
{
    switch (typeId) {
    case 0:
        return *a.as<UserModulePrivilegeModel>() == *b.as<UserModulePrivilegeModel>();
    case 1:
        return *a.as<HomeModulesListModel>() == *b.as<HomeModulesListModel>();
    case 2:
        return *a.as<ReservationViewTabContainerModel>() == *b.as<ReservationViewTabContainerModel>();
    default:
        return *a.as<ReservationViewTabGroupModel>() == *b.as<ReservationViewTabGroupModel>();
    }
}

} // namespace

// Qt Test runs the private slots, and a slot with a matching _data slot runs once for each row.
// The class has no members: each test builds its own registry, writer and records, so no test
// depends on the order they run in.
class TestMenuRecords : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Reads an object that has only an id, so every other value checked comes from a default. The
    // name falls back to a visible word while image and description fall back to empty text.
    void moduleWithOnlyIdTakesDefaults()
    {
        const auto module = HomeModulesListModel::fromJson(parseObject(R"({"id":4})"));
        QCOMPARE(module.id, 4);
        QCOMPARE(module.name, QStringLiteral("Unknown"));
        QCOMPARE(module.image, QString());
        QCOMPARE(module.status, 0);
        QCOMPARE(module.description, QString());
        QVERIFY(!module.isSelected);
        QVERIFY(!module.isFavourite);
        QCOMPARE(module.userId, 0);
        QCOMPARE(module.mobileAccess, 0);
        QVERIFY(module.isHide);
    }

    // A null in an optional key counts the same as an absent key. The module even reads a null id
    // as 0, whereas the privilege object has to carry a real user_module_privilege because that
    // key is required.
    void nullsTakeDefaults()
    {
        const auto module = HomeModulesListModel::fromJson(
            parseObject(R"({"id":null,"name":null,"is_selected":null,"mobile_access":null})"));
        QCOMPARE(module.id, 0);
        QCOMPARE(module.name, QStringLiteral("Unknown"));
        QVERIFY(!module.isSelected);

        const auto privilege = UserModulePrivilegeModel::fromJson(
            parseObject(R"({"user_module_privilege":3,"tab_privileges":null})"));
        QCOMPARE(privilege.userModulePrivilege, 3);
        QCOMPARE(privilege.userId, 0);
        QCOMPARE(privilege.moduleId, 0);
        // The default is the text of an empty JSON list, which appPrivilegeGroupIds reads as no
        // groups, so a record without lists can still be asked for its ids.
        QCOMPARE(privilege.tabPrivileges, QStringLiteral("[]"));
        QCOMPARE(privilege.appPrivileges, QStringLiteral("[]"));
    }

    // Several optional keys are removed at once to show that their defaults do not depend on each
    // other. The title is optional only for a group; a container without one fails in
    // requiredKeys.
    void groupWithoutTitleIsUnknown()
    {
        object json = parseObject(kGroupJson);
        json.erase("title");
        json.erase("html_id");
        json.erase("software_comp_type");
        json.erase("count");
        const auto group = ReservationViewTabGroupModel::fromJson(json);
        QCOMPARE(group.title, QStringLiteral("Unknown"));
        QCOMPARE(group.htmlId, QString());
        QCOMPARE(group.softwareCompType, 0);
        QCOMPARE(group.count, 0);
        // A key that was left in place is still read, so the gaps around it do not disturb it.
        QCOMPARE(group.groupId, 534);
    }

    void fullObjectsAreRead()
    {
        const auto container = ReservationViewTabContainerModel::fromJson(parseObject(kContainerJson));
        QCOMPARE(container.containerId, 140);
        QCOMPARE(container.moduleId, 12);
        QCOMPARE(container.title, QStringLiteral("Energy"));
        QCOMPARE(container.order, 2);
        QVERIFY(container.isSelected);
        // The JSON text has no key for this flag, so the true value is the model's own default.
        QVERIFY(container.isHide);

        const auto group = ReservationViewTabGroupModel::fromJson(parseObject(kGroupJson));
        QCOMPARE(group.groupId, 534);
        QCOMPARE(group.containerId, 140);
        QCOMPARE(group.softwareCompType, 4);
        QCOMPARE(group.count, 9);
        QVERIFY(group.isFavourite);
    }

    // A missing key or a null in a required field fails the record.
    void requiredKeys_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("required");

        // The key lists cover each JSON text completely: 7 required and 4 optional keys for the
        // container, 7 and 9 for the group. A new key in a model belongs in one of these lists and
        // in the JSON text above. Note that mobile_access is optional while web_access and
        // tablet_access are required.
        const QStringList container = {"show",       "order",        "title",        "module_id",
                                       "web_access", "container_id", "tablet_access"};
        const QStringList containerOptional = {"mobile_access", "is_selected", "is_favourite", "user_id"};
        const QStringList group = {"show",       "order",        "group_id",     "module_id",
                                   "web_access", "container_id", "tablet_access"};
        const QStringList groupOptional = {
            "title",       "html_id",      "html_class", "mobile_access", "software_comp_type",
            "is_selected", "is_favourite", "user_id",    "count"};
        for (const QString &key : container)
            QTest::addRow("container %s", qPrintable(key)) << 2 << key << true;
        for (const QString &key : containerOptional)
            QTest::addRow("container %s", qPrintable(key)) << 2 << key << false;
        for (const QString &key : group)
            QTest::addRow("group %s", qPrintable(key)) << 3 << key << true;
        for (const QString &key : groupOptional)
            QTest::addRow("group %s", qPrintable(key)) << 3 << key << false;
        // The privilege record requires one key out of five. The module type has no rows because
        // nullsTakeDefaults already shows it accepting a null id.
        QTest::addRow("privilege user_module_privilege") << 0 << "user_module_privilege" << true;
        for (const char *key : {"user_id", "module_id", "tab_privileges", "app_privileges"})
            QTest::addRow("privilege %s", key) << 0 << key << false;
    }
    void requiredKeys()
    {
        QFETCH(int, typeId);
        QFETCH(QString, key);
        QFETCH(bool, required);
        // Starts from an object with every key present, so the one key changed below is the only
        // possible cause of a failure.
        object full = typeId == 2   ? parseObject(kContainerJson)
                      : typeId == 3 ? parseObject(kGroupJson)
                                    : parseObject(R"({"user_module_privilege":1,"user_id":1,"module_id":2,
                                               "tab_privileges":"[]","app_privileges":"[]"})");
        object missing = full;
        missing.erase(key.toStdString());
        object nulled = full;
        nulled[key.toStdString()] = nullptr;
        // Runs both variants through the same check, so an absent key and a null must always give
        // the same outcome. The flag is declared inside the loop so that a failure in the first
        // variant cannot carry over to the second.
        for (const object &json : {missing, nulled}) {
            bool failed = false;
            try {
                fromJson(typeId, json);
            } catch (const record::JsonError &error) {
                failed = true;
                // The error text has to name the offending key, so that a rejected answer can be
                // traced to its field.
                QVERIFY(QByteArray(error.what()).contains(key.toUtf8()));
            }
            // Checks both directions: a required key must fail and an optional one must not. An
            // exception of another type is not caught above, so it fails the test as well.
            QCOMPARE(failed, required);
        }
    }

    // A present value of another JSON type fails the record.
    void wrongTypes_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QString>("json");

        // Text is not converted to a number, even when it holds only digits.
        QTest::newRow("module id as text") << 1 << R"({"id":"4"})";
        // Boost.JSON parses 4.0 as a double, and the reader does not accept that for an integer
        // field although the value is whole.
        QTest::newRow("module id as real") << 1 << R"({"id":4.0})";
        QTest::newRow("module selected as number") << 1 << R"({"id":4,"is_selected":1})";
        QTest::newRow("module name as number") << 1 << R"({"id":4,"name":7})";
        // 4294967296 is 2 to the power 32, one more than 32 bits can hold. Cutting it down to 32
        // bits would give 0, which looks like a default, so it has to fail instead.
        QTest::newRow("module id too large") << 1 << R"({"id":4294967296})";
        // The privilege lists travel as text that contains JSON, so a real JSON array in their
        // place is a wrong type.
        QTest::newRow("privilege list as array")
            << 0 << R"({"user_module_privilege":1,"app_privileges":["1"]})";
        // An optional key may be absent or null, but a value that is present must still have the
        // right type. All required keys are given, so only is_favourite can cause the failure.
        QTest::newRow("container favourite as text")
            << 2 << R"({"show":1,"order":1,"title":"t","module_id":1,"web_access":1,"container_id":1,
                   "tablet_access":1,"is_favourite":"true"})";
        QTest::newRow("group title as number")
            << 3
            << R"({"show":1,"order":1,"title":5,"group_id":1,"module_id":1,"web_access":1,"container_id":1,
                   "tablet_access":1})";
    }
    void wrongTypes()
    {
        QFETCH(int, typeId);
        QFETCH(QString, json);
        // The text is parsed inside the checked expression, but only JsonError passes. A row with
        // malformed JSON would raise a Boost error and fail instead of passing by accident.
        QVERIFY_THROWS_EXCEPTION(record::JsonError,
                                 fromJson(typeId, boost::json::parse(json.toStdString()).as_object()));
    }

    void appPrivilegeGroupIds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<int>>("groupIds");

        // The ids come as strings in a JSON list and are returned as integers in the same order.
        QTest::newRow("two groups") << R"(["542","543"])" << true << QList<int>{542, 543};
        QTest::newRow("empty") << "[]" << true << QList<int>{};
        // Bare numbers are refused although they would convert without loss; the elements must be
        // strings.
        QTest::newRow("numbers, not strings") << "[542,543]" << false << QList<int>{};
        // The whole string must be a number: 54x is refused and not read as 54.
        QTest::newRow("not an integer") << R"(["54x"])" << false << QList<int>{};
        QTest::newRow("object") << R"({"542":"543"})" << false << QList<int>{};
        QTest::newRow("not JSON") << "542,543" << false << QList<int>{};
        QTest::newRow("empty text") << "" << false << QList<int>{};
    }
    void appPrivilegeGroupIds()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QList<int>, groupIds);
        UserModulePrivilegeModel privilege;
        // Set directly on the record, which shows that the text is parsed when the ids are asked
        // for. A bad list therefore raises JsonError at that call.
        privilege.appPrivileges = text;
        if (valid)
            QCOMPARE(privilege.appPrivilegeGroupIds(), groupIds);
        else
            QVERIFY_THROWS_EXCEPTION(record::JsonError, privilege.appPrivilegeGroupIds());
    }

    void toJsonKeepsKeysAndOrder()
    {
        const object group = parseObject(kGroupJson);
        // Serialised text is compared because equality of Boost.JSON objects ignores key order,
        // while this test is meant to hold the order too.
        QCOMPARE(boost::json::serialize(ReservationViewTabGroupModel::fromJson(group).toJson()),
                 boost::json::serialize(group));
        const object container = parseObject(kContainerJson);
        QCOMPARE(boost::json::serialize(ReservationViewTabContainerModel::fromJson(container).toJson()),
                 boost::json::serialize(container));
        const auto module = *sampleRecord(1).as<HomeModulesListModel>();
        // These two records are only checked by a round trip, which proves that no compared value
        // is lost but does not fix the order of their keys.
        QCOMPARE(HomeModulesListModel::fromJson(module.toJson()), module);
        const auto privilege = *sampleRecord(0).as<UserModulePrivilegeModel>();
        QCOMPARE(UserModulePrivilegeModel::fromJson(privilege.toJson()), privilege);
    }

    // An answer without any keys reads as a failed update with a fixed message, so an empty body
    // is never taken for success. A numeric status is refused rather than read as a boolean.
    void updateAnswer()
    {
        const auto empty = ReservationViewTabGroupResponseModel::fromJson(parseObject("{}"));
        QVERIFY(!empty.status);
        QCOMPARE(empty.message, QStringLiteral("Internal Error!"));
        const auto answer = ReservationViewTabGroupResponseModel::fromJson(
            parseObject(R"({"status":true,"message":"Saved"})"));
        QVERIFY(answer.status);
        QCOMPARE(answer.message, QStringLiteral("Saved"));
        QVERIFY_THROWS_EXCEPTION(record::JsonError, ReservationViewTabGroupResponseModel::fromJson(
                                                                parseObject(R"({"status":1})")));
    }

    void storedFormHeader_data()
    {
        QTest::addColumn<int>("typeId");
        for (int typeId = 0; typeId < 4; ++typeId)
            QTest::addRow("type %d", typeId) << typeId;
    }
    void storedFormHeader()
    {
        QFETCH(int, typeId);
        const auto registry = menuRegistry();
        const QByteArray bytes = encode(registry, sampleRecord(typeId));
        // The first byte is the type id plus 32, so a container, type 2, starts with 34. Changing
        // an id would make records already written with the old byte unreadable as that type.
        QCOMPARE(quint8(bytes.at(0)), quint8(32 + typeId));
        QCOMPARE(quint8(bytes.at(1)), quint8(fieldCount(typeId)));
        QCOMPARE(quint8(bytes.at(2)), quint8(0)); // field numbers ascend from 0
        const boxstore::Value back = decode(registry, bytes);
        QVERIFY(sameRecord(typeId, back, sampleRecord(typeId)));
    }

    // Fields may come in any order; numbers the record does not know are skipped.
    void storedFieldsInAnyOrder()
    {
        const auto registry = menuRegistry();
        // With -1 no field is dropped, so the only difference from the normal form is that field
        // 15 comes first and field 0 last.
        const QByteArray reversed = withoutField(registry, 3, -1);
        QVERIFY(sameRecord(3, decode(registry, reversed), sampleRecord(3)));

        boxstore::BinaryWriter writer(&registry);
        writer.writeByte(32 + 0);
        // Six fields: the privilege's own five, numbered 0 to 4, and the unknown number 9.
        writer.writeFieldCount(6);
        // The unknown field comes first on purpose. The reader has to step over its whole value to
        // find the next field number, so a wrong step would spoil every field after it.
        writer.writeField(9, QStringLiteral("from a later version"));
        writer.writeField(3, QStringLiteral("[]"));
        writer.writeField(2, 12);
        writer.writeField(1, 1);
        writer.writeField(0, 5);
        writer.writeField(4, QStringLiteral(R"(["534"])"));
        const auto privilege = decode(registry, writer.toByteArray()).as<UserModulePrivilegeModel>();
        QVERIFY(privilege);
        QCOMPARE(privilege->moduleId, 12);
        QCOMPARE(privilege->appPrivilegeGroupIds(), QList<int>{534});
    }

    // Each field is left out once: a field with a stored default reads back
    // as it; any other missing field fails the row.
    void storedMissingFields_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("readable");
        // One set of optional field numbers per type id, 14 of the 43 fields in all. The stored
        // form is stricter than the JSON: a stored privilege may lack only field 4, although its
        // JSON may lack every key but one. A number can join a set only if the adapter supplies a
        // default for it.
        const std::vector<std::set<int>> optional = {{4}, {7, 8, 9, 10}, {6, 8, 9, 10}, {9, 12, 13, 14, 15}};
        for (int typeId = 0; typeId < 4; ++typeId) {
            for (int field = 0; field < fieldCount(typeId); ++field)
                QTest::addRow("type %d field %d", typeId, field)
                    << typeId << field << (optional[size_t(typeId)].count(field) == 1);
        }
    }
    void storedMissingFields()
    {
        QFETCH(int, typeId);
        QFETCH(int, field);
        QFETCH(bool, readable);
        const auto registry = menuRegistry();
        const QByteArray bytes = withoutField(registry, typeId, field);
        if (!readable) {
            QVERIFY_THROWS_EXCEPTION(boxstore::BoxError, decode(registry, bytes));
            return;
        }
        const boxstore::Value value = decode(registry, bytes);
        // Only shows that the record can be read. The values that stand in for absent module
        // fields are checked in storedModuleWithoutLaterFields.
        QVERIFY(!value.isNull());
    }

    void storedModuleWithoutLaterFields()
    {
        const auto registry = menuRegistry();
        boxstore::BinaryWriter writer(&registry);
        writer.writeByte(32 + 1);
        // Writes fields 0 to 6 only. Numbers 7 to 10 are the optional ones for a module, so a
        // record that ends here must still load, with defaults for the rest.
        writer.writeFieldCount(7);
        writer.writeField(0, 9);
        writer.writeField(1, QStringLiteral("Maintenance"));
        writer.writeField(2, QStringLiteral("/m.png"));
        writer.writeField(3, 0);
        writer.writeField(4, 0);
        writer.writeField(5, 1);
        // The field is written although it has no text, because number 6 is not optional and
        // leaving it out would fail the read.
        writer.writeField(6, QString());
        const auto module = decode(registry, writer.toByteArray()).as<HomeModulesListModel>();
        QVERIFY(module);
        QCOMPARE(module->name, QStringLiteral("Maintenance"));
        QVERIFY(!module->isSelected);
        QVERIFY(!module->isFavourite);
        QCOMPARE(module->userId, 0);
        QCOMPARE(module->mobileAccess, 0);
        QVERIFY(module->isHide);
    }

    void storedFieldOfWrongKindFails()
    {
        const auto registry = menuRegistry();
        boxstore::BinaryWriter writer(&registry);
        writer.writeByte(32 + 0);
        // Field 4 is left out, which is allowed for a privilege. The text in field 0, where an
        // integer belongs, is therefore the only reason for the error.
        writer.writeFieldCount(4);
        writer.writeField(0, QStringLiteral("five"));
        writer.writeField(1, 1);
        writer.writeField(2, 12);
        writer.writeField(3, QStringLiteral("[]"));
        QVERIFY_THROWS_EXCEPTION(boxstore::BoxError, decode(registry, writer.toByteArray()));
    }
};

// Creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestMenuRecords)
#include "test_menu_records.moc"

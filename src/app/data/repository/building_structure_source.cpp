/*
 * Turns the server's list answers into items of an id and a name, one call per level of the
 * building structure. Each level's call supplies a request and a ListShape naming the JSON keys to
 * read; fetchList awaits the request and readItems walks the list. The levels differ only in path,
 * query and shape, so a change in reading belongs in the shared helpers. Nothing is cached here:
 * each call asks the server again.
 */
#include "app/data/repository/building_structure_source.h"

#include "app/data/record/json_codec.h"
#include "app/data/service/base_service.h"

#include <boost/json.hpp>

namespace {

// Being noreturn lets idOf end in a call to it without a return value.
[[noreturn]] void fail(const std::string &what)
{
    throw record::JsonError("Building structure: " + what);
}

// A missing or null text reads as an empty string; any other kind that is not a string fails the
// whole answer.
QString textOf(const boost::json::object &item, const char *key)
{
    const boost::json::value *value = item.if_contains(key);
    if (!value || value->is_null())
        return {};
    if (!value->is_string())
        fail(std::string("\"") + key + "\" is not a text");
    return record::json::toQString(value->get_string());
}

// Absent or null gives 0, the id of "nothing chosen". In the decimal form, text that does not
// parse also gives 0: "42" reads as 42, "42a" as 0.
qint64 idOf(const boost::json::object &item, const char *key, ServerBuildingStructure::IdForm form)
{
    const boost::json::value *value = item.if_contains(key);
    if (!value || value->is_null())
        return 0;
    if (form == ServerBuildingStructure::IdForm::decimalText) {
        if (!value->is_string())
            fail(std::string("\"") + key + "\" is not a text");
        bool ok = false;
        const qint64 id = record::json::toQString(value->get_string()).toLongLong(&ok, 10);
        return ok ? id : 0;
    }
    // Only a signed 64-bit integer passes: a number written as 5.0 is parsed as a double and is
    // refused.
    if (value->is_int64())
        return value->get_int64();
    fail(std::string("\"") + key + "\" is not an integer");
}

} // namespace

ServerBuildingStructure::ServerBuildingStructure(std::shared_ptr<BaseService> service)
    : _service(std::move(service))
{
}

StructureItems ServerBuildingStructure::readItems(const boost::json::value &body, const char *listKey,
                                                  const char *idKey, const char *nameKey, IdForm idForm)
{
    if (body.is_null())
        return {};
    if (!body.is_object())
        fail("the answer is not an object");
    const boost::json::value *list = body.get_object().if_contains(listKey);
    if (!list || !list->is_array())
        return {};
    StructureItems items;
    // Items keep the server's order, and repeated ids or ids of 0 stay in. One unreadable element
    // throws, so no partial list is returned.
    for (const boost::json::value &element : list->get_array()) {
        if (!element.is_object())
            fail(std::string("an element of \"") + listKey + "\" is not an object");
        const boost::json::object &item = element.get_object();
        items.push_back(std::make_shared<const StructureItem>(
            StructureItem{idOf(item, idKey, idForm), textOf(item, nameKey)}));
    }
    return items;
}

QCoro::Task<StructureItems> ServerBuildingStructure::fetchList(QCoro::Task<ApiResponse> request,
                                                               ListShape shape)
{
    const ApiResponse response = co_await handled(std::move(request));
    // Must come before readItems, which takes a null body as an empty list: with mustBeObject set,
    // null is an error instead.
    if (shape.mustBeObject && !response.data.is_object())
        fail("the building list is not an object");
    co_return readItems(response.data, shape.listKey, shape.idKey, shape.nameKey, shape.idForm);
}

QCoro::Task<StructureItems> ServerBuildingStructure::buildings(int isReport)
{
    return fetchList(_service->getData(QStringLiteral("/list-buildings-map"), {{"report", isReport}}),
                     {"buildings", "building_id", "building_name", IdForm::decimalText, true});
}

QCoro::Task<StructureItems> ServerBuildingStructure::properties(qint64 buildingId)
{
    return fetchList(
        _service->getData(QStringLiteral("/building-property-list"), {{"building_id", buildingId}}),
        {"property_list", "property_id", "property_name", IdForm::integer, false});
}

namespace {

// A 0 leaves its key out, so the query is not narrowed by that level: (7, 2, 0, 0) sends
// building_id 7 and tower_id 2 only. The building id is sent even when 0.
boost::json::object spaceQuery(qint64 buildingId, qint64 towerId, qint64 floorId, qint64 propertyId)
{
    boost::json::object query{{"building_id", buildingId}};
    if (towerId != 0)
        query["tower_id"] = towerId;
    if (floorId != 0)
        query["floor_id"] = floorId;
    if (propertyId != 0)
        query["property_id"] = propertyId;
    return query;
}

} // namespace

QCoro::Task<StructureItems> ServerBuildingStructure::towers(qint64 buildingId, qint64 propertyId)
{
    // Towers, floors and rooms share this path and list key; the item keys in the shape decide
    // which level is read from each row.
    return fetchList(
        _service->getData(QStringLiteral("/space-list"), spaceQuery(buildingId, 0, 0, propertyId)),
        {"space_list", "tower_id", "tower_name", IdForm::integer, false});
}

QCoro::Task<StructureItems> ServerBuildingStructure::floors(qint64 buildingId, qint64 towerId,
                                                            qint64 propertyId)
{
    // The floor is passed as 0 because it is the level being listed.
    return fetchList(
        _service->getData(QStringLiteral("/space-list"), spaceQuery(buildingId, towerId, 0, propertyId)),
        {"space_list", "floor_id", "floor_name", IdForm::integer, false});
}

QCoro::Task<StructureItems> ServerBuildingStructure::rooms(qint64 buildingId, qint64 towerId, qint64 floorId,
                                                           qint64 propertyId)
{
    return fetchList(_service->getData(QStringLiteral("/space-list"),
                                       spaceQuery(buildingId, towerId, floorId, propertyId)),
                     {"space_list", "room_id", "room_name", IdForm::integer, false});
}

/*
 * Reads the answers about a building's structure and its devices into plain records, and
 * summarises device lists. A record's fromJson() usually goes in two steps: checkDropped() tests
 * the types of keys the record does not keep, then a field table reads the ones it does. The list
 * wrappers hand the array under their key to a shared list reader with the element type they
 * expect. The two summaries at the end work on devices already read and touch no JSON.
 */
#include "app/data/model/location/building_structure.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

// The JSON types checkDropped() can ask for. A fractional number fits none of them, so a key that
// may carry one cannot be listed there as it stands.
enum class Type { integer, text, boolean };

// Keys that are read and dropped still must have their type.
void checkDropped(const char *record, const boost::json::object &json,
                  std::initializer_list<std::pair<const char *, Type>> keys)
{
    // A missing or null key passes; the check concerns the type of a value that was sent, not its
    // presence.
    for (const auto &[key, type] : keys) {
        const boost::json::value *value = json.if_contains(key);
        if (!value || value->is_null())
            continue;
        // Boost.JSON holds an integer as signed or unsigned, so both kinds count. 3 fits an
        // integer key, but 3.0 is held as a double and "3" as a text, and both fail.
        const bool fits = (type == Type::integer && (value->is_int64() || value->is_uint64())) ||
                          (type == Type::text && value->is_string()) || (type == Type::boolean && value->is_bool());
        // The first misfit ends the check, with the record and key in the message: "tower_count"
        // sent as "3" to Property gives: Property: "tower_count" has the wrong type.
        if (!fits)
            throw JsonError(std::string(record) + ": \"" + key + "\" has the wrong type");
    }
}

using P = Property;
// A key belongs either here or in the list Property::fromJson() gives to checkDropped(). When a
// dropped key becomes a field, move it from that list to this table, or its type is laid down in
// two places that can drift apart.
constexpr auto kPropertyFields = describe<P>(
    "Property",
    jsonField(&P::propertyId,                          "property_id",                            json::orEmpty()),
    jsonField(&P::propertyName,                        "property_name",                          json::orEmpty()),
    jsonField(&P::propertyArea,                        "property_area",                          json::orEmpty()),
    jsonField(&P::propertyDeviceCount,                 "property_device_count",                  json::orEmpty()),
    jsonField(&P::propertyTotalAccumulatedDeviceCount, "property_total_accumulated_device_count", json::orEmpty()));

using T = Tower;
// Own and accumulated device counts come under separate keys and are copied as sent; nothing here
// adds them up or compares them.
constexpr auto kTowerFields = describe<T>(
    "Tower",
    jsonField(&T::towerId,                          "tower_id",                             json::orEmpty()),
    jsonField(&T::towerName,                        "tower_name",                           json::orEmpty()),
    jsonField(&T::floorCount,                       "floor_count",                          json::orEmpty()),
    jsonField(&T::floorArea,                        "floor_area",                           json::orEmpty()),
    jsonField(&T::roomCount,                        "room_count",                           json::orEmpty()),
    jsonField(&T::roomArea,                         "room_area",                            json::orEmpty()),
    jsonField(&T::towerArea,                        "tower_area",                           json::orEmpty()),
    jsonField(&T::towerDeviceCount,                 "tower_device_count",                   json::orEmpty()),
    jsonField(&T::towerTotalDeviceCount,            "tower_total_device_count",             json::orEmpty()),
    jsonField(&T::towerTotalAccumulatedDeviceCount, "tower_total_accumulated_device_count", json::orEmpty()),
    jsonField(&T::towerAccumulatedDeviceCount,      "tower_accumulated_device_count",       json::orEmpty()),
    jsonField(&T::towerCurrentOwner,                "tower_current_owner",                  json::orEmpty()),
    jsonField(&T::towerCurrentPropertyManager,      "tower_current_property_manager",       json::orEmpty()));

using F = Floor;
// Follows the tower table with the floor's own key prefix, but "room_count", "room_area" and
// "floor_area" are spelled the same in both, so a tower object read as a floor would still fill
// those fields.
constexpr auto kFloorFields = describe<F>(
    "Floor",
    jsonField(&F::floorId,                          "floor_id",                             json::orEmpty()),
    jsonField(&F::floorName,                        "floor_name",                           json::orEmpty()),
    jsonField(&F::roomCount,                        "room_count",                           json::orEmpty()),
    jsonField(&F::roomArea,                         "room_area",                            json::orEmpty()),
    jsonField(&F::floorArea,                        "floor_area",                           json::orEmpty()),
    jsonField(&F::floorDeviceCount,                 "floor_device_count",                   json::orEmpty()),
    jsonField(&F::floorTotalDeviceCount,            "floor_total_device_count",             json::orEmpty()),
    jsonField(&F::floorTotalAccumulatedDeviceCount, "floor_total_accumulated_device_count", json::orEmpty()),
    jsonField(&F::floorAccumulatedDeviceCount,      "floor_accumulated_device_count",       json::orEmpty()),
    jsonField(&F::floorCurrentOwner,                "floor_current_owner",                  json::orEmpty()),
    jsonField(&F::floorCurrentPropertyManager,      "floor_current_property_manager",       json::orEmpty()));

using R = Room;
// A room is the lowest level and has no counts of spaces below it. Unlike the tower and floor
// tables it also has no total device count, just the room's own, the accumulated and the total
// accumulated one.
constexpr auto kRoomFields = describe<R>(
    "Room",
    jsonField(&R::roomId,                          "room_id",                             json::orEmpty()),
    jsonField(&R::roomName,                        "room_name",                           json::orEmpty()),
    jsonField(&R::roomArea,                        "room_area",                           json::orEmpty()),
    jsonField(&R::roomDeviceCount,                 "room_device_count",                   json::orEmpty()),
    jsonField(&R::roomTotalAccumulatedDeviceCount, "room_total_accumulated_device_count", json::orEmpty()),
    jsonField(&R::roomAccumulatedDeviceCount,      "room_accumulated_device_count",       json::orEmpty()),
    jsonField(&R::roomCurrentOwner,                "room_current_owner",                  json::orEmpty()),
    jsonField(&R::roomCurrentPropertyManager,      "room_current_property_manager",       json::orEmpty()));

using S = BuildingStructure;
// The totals for the whole building. The tower, floor and room figures here are the answer's own
// sums, not worked out from the separate tower, floor and room lists, so the two can differ.
constexpr auto kStructureFields = describe<S>(
    "BuildingStructure",
    jsonField(&S::buildingId,                          "building_id",                            json::orEmpty()),
    jsonField(&S::buildingName,                        "building_name",                          json::orEmpty()),
    jsonField(&S::buildingArea,                        "building_area",                          json::orEmpty()),
    jsonField(&S::towerCount,                          "tower_count",                            json::orEmpty()),
    jsonField(&S::towerArea,                           "tower_area",                             json::orEmpty()),
    jsonField(&S::floorCount,                          "floor_count",                            json::orEmpty()),
    jsonField(&S::floorArea,                           "floor_area",                             json::orEmpty()),
    jsonField(&S::roomCount,                           "room_count",                             json::orEmpty()),
    jsonField(&S::roomArea,                            "room_area",                              json::orEmpty()),
    jsonField(&S::currentOwner,                        "current_owner",                          json::orEmpty()),
    jsonField(&S::currentPropertyManager,              "current_property_manager",               json::orEmpty()),
    jsonField(&S::buildingDeviceCount,                 "building_device_count",                  json::orEmpty()),
    jsonField(&S::buildingTotalDeviceCount,            "building_total_device_count",            json::orEmpty()),
    jsonField(&S::buildingTotalAccumulatedDeviceCount, "building_total_accumulated_device_count", json::orEmpty()));

using I = BuildingInformation;
constexpr auto kInformationFields = describe<I>(
    "BuildingInformation",
    jsonField(&I::dpDataArray, "dp_data_array", json::orEmpty()));

using D = Device;
// deviceTypeId is the one required field in this file: an answer with a device lacking it fails,
// and getDeviceTypes() can count by it without a case for a missing id. valueMeterType, the key of
// groupDevicesByType(), is optional, so devices sent without one share a group.
constexpr auto kDeviceFields = describe<D>(
    "Device",
    jsonField(&D::serverName,          "server_name",           json::orEmpty()),
    jsonField(&D::dpId,                "dp_id",                 json::orEmpty()),
    jsonField(&D::deviceTypeId,        "device_type_id",        json::required<json::DecimalText>()),
    jsonField(&D::dpType,              "dp_type",               json::orEmpty()),
    jsonField(&D::dpName,              "dp_name",               json::orEmpty()),
    jsonField(&D::dpLoc,               "dp_loc",                json::orEmpty()),
    jsonField(&D::dpSensorType,        "dp_sensor_type",        json::orEmpty()),
    jsonField(&D::bvoName,             "bvo_name",              json::orEmpty()),
    jsonField(&D::bvoValueType,        "bvo_value_type",        json::orEmpty()),
    jsonField(&D::valueTypeCategory,   "value_type_category",   json::orEmpty()),
    jsonField(&D::valueMeterType,      "value_meter_type",      json::orEmpty()),
    jsonField(&D::status,              "status",                json::orEmpty()),
    jsonField(&D::tags,                "tags",                  json::orEmpty()),
    jsonField(&D::percentage,          "percentage",            json::orEmpty()),
    jsonField(&D::interfaceName,       "interface_name",        json::orEmpty()),
    jsonField(&D::valueText,           "value_text",            json::orEmpty()),
    jsonField(&D::currentStatus,       "current_status",        json::orEmpty()),
    jsonField(&D::updateTime,          "update_time",           json::orEmpty()),
    jsonField(&D::totalTicketCount,    "total_ticket_count",    json::orEmpty()),
    jsonField(&D::openTicketCount,     "open_ticket_count",     json::orEmpty()),
    jsonField(&D::assignedTicketCount, "assigned_ticket_count", json::orEmpty()),
    jsonField(&D::purposeName,         "purpose_name",          json::orEmpty()));

constexpr Type kInt = Type::integer;
constexpr Type kText = Type::text;

} // namespace

Property Property::fromJson(const boost::json::object &json)
{
    // Counts must be integers here and areas texts. "building_id" must be an integer too, although
    // BuildingInformation demands a text under the same key, so these lists cannot be merged into
    // a shared one.
    checkDropped("Property", json,
                 {{"building_id", kInt}, {"building_name", kText}, {"tower_count", kInt}, {"tower_area", kText},
                  {"floor_count", kInt}, {"floor_area", kText}, {"room_count", kInt}, {"room_area", kText},
                  {"property_total_device_count", kInt}, {"created_time", kText}, {"creator", kText}});
    return kPropertyFields.fromJson(json);
}

Tower Tower::fromJson(const boost::json::object &json)
{
    // Runs before the field table, so when a dropped key and a kept key are both wrong, the error
    // names the dropped one.
    checkDropped("Tower", json,
                 {{"tower_description", kText}, {"allowed_annual_power", kText}, {"created_time", kText},
                  {"creator", kText}});
    return kTowerFields.fromJson(json);
}

Floor Floor::fromJson(const boost::json::object &json)
{
    // "allowed_annual_power" must be a text although it is not kept; sent as a bare number, it
    // fails the floor.
    checkDropped("Floor", json,
                 {{"floor_description", kText}, {"allowed_annual_power", kText}, {"created_time", kText},
                  {"creator", kText}});
    return kFloorFields.fromJson(json);
}

Room Room::fromJson(const boost::json::object &json)
{
    // The last three keys are the same for towers, floors and rooms; the description key differs
    // by level.
    checkDropped("Room", json,
                 {{"room_description", kText}, {"allowed_annual_power", kText}, {"created_time", kText},
                  {"creator", kText}});
    return kRoomFields.fromJson(json);
}

ProperyInformation ProperyInformation::fromJson(const boost::json::object &json)
{
    // Properties come under a key of their own, unlike the three space levels below.
    return {building_records::listOf<Property>(json, "property_list")};
}

TowerInformation TowerInformation::fromJson(const boost::json::object &json)
{
    // Towers, floors and rooms all arrive under "space_list", so the key does not tell which level
    // was sent. The caller must pick the reader that matches its request: the id and name fields
    // are optional, so a wrong choice can yield nameless records in place of an error.
    return {building_records::listOf<Tower>(json, "space_list")};
}

FloorInformation FloorInformation::fromJson(const boost::json::object &json)
{
    return {building_records::listOf<Floor>(json, "space_list")};
}

RoomInformation RoomInformation::fromJson(const boost::json::object &json)
{
    return {building_records::listOf<Room>(json, "space_list")};
}

BuildingStructure BuildingStructure::fromJson(const boost::json::object &json)
{
    // "creator" is dropped here as in the smaller records; "active" is checked as a boolean, and
    // its value has no effect on the result.
    checkDropped("BuildingStructure", json, {{"active", Type::boolean}, {"creator", kText}});
    return kStructureFields.fromJson(json);
}

BuildingInformation BuildingInformation::fromJson(const boost::json::object &json)
{
    // Both keys are checked and dropped, which leaves dpDataArray as the record's content. A
    // caller that needs the building's id has to keep the one it asked with.
    checkDropped("BuildingInformation", json, {{"status", Type::boolean}, {"building_id", kText}});
    return kInformationFields.fromJson(json);
}

Device Device::fromJson(const boost::json::object &json)
{
    // "purpose_id" is the one integer among the dropped keys; the purpose's name is kept through
    // the table.
    checkDropped("Device", json,
                 {{"ids", kText}, {"dp_sensor", kText}, {"space_id", kText}, {"space_datapoint_relation_id", kText},
                  {"purpose_id", kInt}});
    return kDeviceFields.fromJson(json);
}

SpaceDevice SpaceDevice::fromJson(const boost::json::object &json)
{
    return {building_records::listOf<Device>(json, "datapoints")};
}

// Counts devices per type id, with types in the order first met. Devices with ids 4, 7, 4 give
// type 4 with count 2, then type 7 with count 1. No devices give an empty list.
std::vector<DeviceType> SpaceDevice::getDeviceTypes() const
{
    std::vector<DeviceType> types;
    for (const Device &device : devices) {
        // Matches on the id alone, so the name shown for a type is that of its first device, even
        // if a later one with the same id carries another.
        auto found = std::find_if(types.begin(), types.end(),
                                  [&](const DeviceType &type) { return type.id == device.deviceTypeId; });
        if (found == types.end()) {
            // Starts at 0 because the increment below also runs for the device that opened the
            // entry.
            types.push_back({device.deviceTypeId, device.dpType, 0});
            // push_back() may move the vector's storage, which would leave the old iterator
            // dangling, so it is taken again.
            found = types.end() - 1;
        }
        ++found->count;
    }
    return types;
}

// Groups by valueMeterType, not by the type id that getDeviceTypes() uses, so the two results need
// not line up. It works on the list passed in; the parameter hides the member of the same name.
// Meter types A, B, A give group A with the first and third device, then group B with the second.
std::vector<std::pair<QString, std::vector<Device>>> SpaceDevice::groupDevicesByType(const std::vector<Device> &devices)
{
    std::vector<std::pair<QString, std::vector<Device>>> groups;
    for (const Device &device : devices) {
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto &group) { return group.first == device.valueMeterType; });
        if (found == groups.end()) {
            groups.push_back({device.valueMeterType, {}});
            found = groups.end() - 1;
        }
        // Stores a copy, so the groups stay valid after the source list is gone, and devices keep
        // their input order within a group.
        found->second.push_back(device);
    }
    return groups;
}

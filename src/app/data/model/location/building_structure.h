#pragma once

// The structure of a building as the server reports it: properties, towers,
// floors, rooms, the building's counts and areas, its free-form attributes,
// and its devices (datapoints). Read on every call, never stored.
//
// Reading: a missing key or null takes the default ("", 0, false); a present
// value of another JSON type fails the whole answer (record::JsonError), also
// for the keys that are read and dropped. A list key that is missing, null,
// "" or not an array gives an empty list; each element must be an object.

#include <QString>

#include "app/data/record/json_codec.h"
#include "boxstore/value.h"

#include <boost/json/object.hpp>

#include <map>
#include <vector>

struct Property {
    qint64 propertyId = 0;
    QString propertyName;
    QString propertyArea;
    qint64 propertyDeviceCount = 0;
    qint64 propertyTotalAccumulatedDeviceCount = 0;

    static Property fromJson(const boost::json::object &json);
};

struct Tower {
    qint64 towerId = 0;
    QString towerName;
    qint64 floorCount = 0;
    QString floorArea;
    qint64 roomCount = 0;
    QString roomArea;
    QString towerArea;
    qint64 towerDeviceCount = 0;
    qint64 towerTotalDeviceCount = 0;
    qint64 towerTotalAccumulatedDeviceCount = 0;
    qint64 towerAccumulatedDeviceCount = 0;
    QString towerCurrentOwner;
    QString towerCurrentPropertyManager;

    static Tower fromJson(const boost::json::object &json);
};

struct Floor {
    qint64 floorId = 0;
    QString floorName;
    qint64 roomCount = 0;
    QString roomArea;
    QString floorArea;
    qint64 floorDeviceCount = 0;
    qint64 floorTotalDeviceCount = 0;
    qint64 floorTotalAccumulatedDeviceCount = 0;
    qint64 floorAccumulatedDeviceCount = 0;
    QString floorCurrentOwner;
    QString floorCurrentPropertyManager;

    static Floor fromJson(const boost::json::object &json);
};

struct Room {
    qint64 roomId = 0;
    QString roomName;
    QString roomArea;
    qint64 roomDeviceCount = 0;
    qint64 roomTotalAccumulatedDeviceCount = 0;
    qint64 roomAccumulatedDeviceCount = 0;
    QString roomCurrentOwner;
    QString roomCurrentPropertyManager;

    static Room fromJson(const boost::json::object &json);
};

struct ProperyInformation {
    std::vector<Property> properties;
    static ProperyInformation fromJson(const boost::json::object &json);
    static ProperyInformation empty() { return {}; }
};

struct TowerInformation {
    std::vector<Tower> towers;
    static TowerInformation fromJson(const boost::json::object &json);
    static TowerInformation empty() { return {}; }
};

struct FloorInformation {
    std::vector<Floor> floors;
    static FloorInformation fromJson(const boost::json::object &json);
    static FloorInformation empty() { return {}; }
};

struct RoomInformation {
    std::vector<Room> rooms;
    static RoomInformation fromJson(const boost::json::object &json);
    static RoomInformation empty() { return {}; }
};

struct BuildingStructure {
    qint64 buildingId = 0;
    QString buildingName;
    QString buildingArea;
    qint64 towerCount = 0;
    QString towerArea;
    qint64 floorCount = 0;
    QString floorArea;
    qint64 roomCount = 0;
    QString roomArea;
    QString currentOwner;
    QString currentPropertyManager;
    qint64 buildingDeviceCount = 0;
    qint64 buildingTotalDeviceCount = 0;
    qint64 buildingTotalAccumulatedDeviceCount = 0;

    static BuildingStructure fromJson(const boost::json::object &json);
};

// Every attribute the server keeps for a building, in the answer's order.
struct BuildingInformation {
    boxstore::ValueMap dpDataArray;
    static BuildingInformation fromJson(const boost::json::object &json);
};

// One datapoint of a building or space.
struct Device {
    QString serverName;
    QString dpId;
    // Required: a text holding an integer.
    qint64 deviceTypeId = 0;
    QString dpType;
    QString dpName;
    QString dpLoc;
    QString dpSensorType;
    QString bvoName;
    QString bvoValueType;
    QString valueTypeCategory;
    QString valueMeterType;
    QString status;
    QString tags;
    QString percentage;
    QString interfaceName;
    QString valueText;
    QString currentStatus;
    QString updateTime;
    qint64 totalTicketCount = 0;
    qint64 openTicketCount = 0;
    qint64 assignedTicketCount = 0;
    QString purposeName;

    static Device fromJson(const boost::json::object &json);
};

// A device type of a device list with the number of its devices.
struct DeviceType {
    qint64 id = 0;
    QString dpType;
    qint64 count = 0;
};

struct SpaceDevice {
    std::vector<Device> devices;

    static SpaceDevice fromJson(const boost::json::object &json);

    // The device types in the order each first occurs, with their counts.
    std::vector<DeviceType> getDeviceTypes() const;
    // The devices by `valueMeterType` ("" is a key like any other), keys in
    // the order each first occurs.
    static std::vector<std::pair<QString, std::vector<Device>>> groupDevicesByType(const std::vector<Device> &devices);
};

namespace building_records {

// The list rule: the objects of json[key], each read by R::fromJson; empty
// when the key is missing, null, "" or not an array.
template <class R> std::vector<R> listOf(const boost::json::object &json, const char *key)
{
    std::vector<R> records;
    const boost::json::value *list = json.if_contains(key);
    if (!list || !list->is_array())
        return records;
    for (const boost::json::value &element : list->get_array()) {
        if (!element.is_object())
            throw record::JsonError(std::string("\"") + key + "\" holds an element that is not an object");
        records.push_back(R::fromJson(element.get_object()));
    }
    return records;
}

} // namespace building_records

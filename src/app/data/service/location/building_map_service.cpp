/*
 * Turns ids and chosen levels into query objects and sends each as one GET through BaseService.
 * The helpers in the unnamed namespace hold the shared rule that an optional id of 0 is left out;
 * required ids are written directly, so a 0 there is sent. The annual, distribution and meters
 * reports share reportQuery, the complex and property device lists share deviceListQuery, and the
 * three-year chart builds its own query around addLevels.
 */
#include "app/data/service/location/building_map_service.h"

namespace {

// 0 stands for "not chosen", so the key has to be missing rather than 0. Other values, negative
// ones included, are sent.
void addIfSet(boost::json::object &query, const char *key, qint64 value)
{
    if (value != 0)
        query[key] = value;
}

// The levels below the building, each only when chosen.
void addLevels(boost::json::object &query, const EnergyReportQuery &levels)
{
    addIfSet(query, "tower_id", levels.towerId);
    addIfSet(query, "floor_id", levels.floorId);
    addIfSet(query, "property_id", levels.propertyId);
    addIfSet(query, "room_id", levels.roomId);
    addIfSet(query, "building_part_id", levels.buildingPartId);
    addIfSet(query, "general_distribution_id", levels.generalDistributionId);
}

// Building and year go out even when 0. For building 4, year 2023 and floor 9 with the other
// levels 0, the query is building_id=4, year=2023, floor_id=9.
boost::json::object reportQuery(const EnergyReportQuery &levels)
{
    boost::json::object query;
    query["building_id"] = levels.buildingId;
    query["year"] = levels.year;
    addLevels(query, levels);
    return query;
}

// idKey names what the id belongs to, "complex_id" or "property_id" here. It must differ from the
// keys written below it, or a later write would replace the id.
boost::json::object deviceListQuery(const char *idKey, qint64 id, qint64 buildingPartId,
                                    qint64 generalDistributionId)
{
    boost::json::object query;
    query[idKey] = id;
    // Fixed here, while getSpaceDeviceList lets its caller choose the value.
    query["type_accumulated"] = 1;
    addIfSet(query, "building_part_id", buildingPartId);
    addIfSet(query, "general_distribution_id", generalDistributionId);
    return query;
}

} // namespace

QCoro::Task<ApiResponse> BuildingMapService::getBuildingMapList(qint64 isReport)
{
    return getData(QStringLiteral("/list-buildings-map"), {{"report", isReport}}, answer_limits::reports);
}

QCoro::Task<ApiResponse> BuildingMapService::getPropertyInformation(qint64 buildingId)
{
    return getData(QStringLiteral("/building-property-list"), {{"building_id", buildingId}});
}

// The parameters put the property before the tower and the floor, while the query adds it last.
// All four are qint64, so swapped arguments compile without a word.
QCoro::Task<ApiResponse> BuildingMapService::getSpaceList(qint64 buildingId, qint64 propertyId, qint64 towerId,
                                                          qint64 floorId)
{
    boost::json::object query;
    query["building_id"] = buildingId;
    addIfSet(query, "tower_id", towerId);
    addIfSet(query, "floor_id", floorId);
    addIfSet(query, "property_id", propertyId);
    return getData(QStringLiteral("/space-list"), std::move(query));
}

QCoro::Task<ApiResponse> BuildingMapService::getBuildingStructure(qint64 buildingId, qint64 report)
{
    return getData(QStringLiteral("/building-structure"), {{"building_id", buildingId}, {"report", report}});
}

QCoro::Task<ApiResponse> BuildingMapService::getBuildingMapInfo(qint64 buildingId)
{
    return getData(QStringLiteral("/building-info"), {{"id", buildingId}});
}

// mode picks both the endpoint and the meaning of id: a building for 1, a space otherwise. Only
// mode 0 uses the last three arguments; other modes ignore them. For id 8, mode 2 sends space_id=8
// and is_total=1.
QCoro::Task<ApiResponse> BuildingMapService::getSpaceDeviceList(qint64 id, int mode, qint64 buildingPartId,
                                                                qint64 generalDistributionId, qint64 typeAccumulated)
{
    boost::json::object query;
    if (mode == 1) {
        // This branch returns before "space_id" is written, so the building query carries a single
        // key.
        query["building_id"] = id;
        return getData(QStringLiteral("/building-device-list"), std::move(query), answer_limits::reports);
    }
    query["space_id"] = id;
    if (mode == 0) {
        query["is_total"] = 0;
        // Sent even when 0, unlike the two ids after it.
        query["type_accumulated"] = typeAccumulated;
        addIfSet(query, "building_part_id", buildingPartId);
        addIfSet(query, "general_distribution_id", generalDistributionId);
    } else {
        query["is_total"] = 1;
    }
    return getData(QStringLiteral("/space-device-list"), std::move(query), answer_limits::reports);
}

QCoro::Task<ApiResponse> BuildingMapService::getSpaceDevice(qint64 dpId)
{
    return getData(QStringLiteral("/space-device"), {{"dp_id", dpId}});
}

QCoro::Task<ApiResponse> BuildingMapService::getPeriodFilter()
{
    return getData(QStringLiteral("/period-filter"));
}

QCoro::Task<ApiResponse> BuildingMapService::getBuildingPartList()
{
    return getData(QStringLiteral("/building-part-list"));
}

QCoro::Task<ApiResponse> BuildingMapService::getGeneralDistributionList(qint64 buildingPartId)
{
    return getData(QStringLiteral("/general-distribution-list"), {{"building_part_id", buildingPartId}});
}

// Differs from reportQuery in its optional year: with year 0 the key is missing, where the other
// energy reports send 0.
QCoro::Task<ApiResponse> BuildingMapService::getThreeYearChart(QString purpose, EnergyReportQuery levels)
{
    boost::json::object query;
    query["building_id"] = levels.buildingId;
    // The named byte array keeps the UTF-8 bytes alive while the JSON string copies them; the
    // explicit length means the copy does not depend on a terminator.
    const QByteArray purposeText = purpose.toUtf8();
    query["purpose_id"] = boost::json::string(purposeText.constData(), size_t(purposeText.size()));
    addIfSet(query, "year", levels.year);
    addLevels(query, levels);
    return getData(QStringLiteral("/three-year-report"), std::move(query), answer_limits::reports);
}

QCoro::Task<ApiResponse> BuildingMapService::getAnnualEnergyReport(EnergyReportQuery query)
{
    return getData(QStringLiteral("/annual-energy-report"), reportQuery(query), answer_limits::reports);
}

QCoro::Task<ApiResponse> BuildingMapService::getDistributionGeneralReport(EnergyReportQuery query)
{
    return getData(QStringLiteral("/distribution-general-report"), reportQuery(query), answer_limits::reports);
}

QCoro::Task<ApiResponse> BuildingMapService::getDistributionEnergyReport(EnergyReportQuery query)
{
    return getData(QStringLiteral("/distribution-energy-report"), reportQuery(query), answer_limits::reports);
}

QCoro::Task<ApiResponse> BuildingMapService::getMetersPeriodReport(EnergyReportQuery query)
{
    return getData(QStringLiteral("/meters-period-report"), reportQuery(query), answer_limits::reports);
}

// The building's id travels under the key "complex_id".
QCoro::Task<ApiResponse> BuildingMapService::getComplexDeviceList(qint64 buildingId, qint64 buildingPartId,
                                                                  qint64 generalDistributionId)
{
    return getData(QStringLiteral("/complex-device-list"),
                   deviceListQuery("complex_id", buildingId, buildingPartId, generalDistributionId),
                   answer_limits::reports);
}

QCoro::Task<ApiResponse> BuildingMapService::getPropertyDeviceList(qint64 propertyId, qint64 buildingPartId,
                                                                   qint64 generalDistributionId)
{
    return getData(QStringLiteral("/property-device-list"),
                   deviceListQuery("property_id", propertyId, buildingPartId, generalDistributionId),
                   answer_limits::reports);
}

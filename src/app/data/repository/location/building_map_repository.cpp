/*
 * Turns each building query into one service request and its answer into a model. The shared
 * handler deals with a failed request first; then object() insists on a JSON object, or
 * listOrEmpty() also accepts an answer without body, before the model's fromJson runs. The period
 * filter alone skips both helpers. Each response stays in a local until its model is built,
 * because the helpers pass on references into it.
 */
#include "app/data/repository/location/building_map_repository.h"

namespace {

// The result points into response.data and is valid only as long as the response. The prefix in
// what tells which model failed, as in "Device: the answer is not a JSON object". Null is refused
// here too, so operations that call this directly throw on an answer without body.
const boost::json::object &object(const ApiResponse &response, const char *what)
{
    if (!response.data.is_object())
        throw record::JsonError(std::string(what) + ": the answer is not a JSON object");
    return response.data.get_object();
}

// A list answer without body is an empty list.
template <class R> R listOrEmpty(const ApiResponse &response, const char *what)
{
    // Null and an empty string both count as no body. Everything else goes through object(): {}
    // reaches fromJson, while [] throws although it looks like an empty list.
    if (response.data.is_null() || (response.data.is_string() && response.data.get_string().empty()))
        return R::empty();
    return R::fromJson(object(response, what));
}

} // namespace

BuildingMapRepository::BuildingMapRepository(std::shared_ptr<BuildingMapService> service)
    : _service(std::move(service))
{
}

// Unlike the other models, this one is built by a coroutine of its own. It is awaited here rather
// than handed on, which keeps response, and the object referred to inside it, alive until the
// building list is complete.
QCoro::Task<BuildingListData> BuildingMapRepository::getBuildingMapList(qint64 isReport)
{
    const ApiResponse response = co_await handled(_service->getBuildingMapList(isReport));
    co_return co_await BuildingListData::createAsyncFromJson(object(response, "BuildingListData"));
}

QCoro::Task<ProperyInformation> BuildingMapRepository::getProperyInformation(qint64 buildingId)
{
    const ApiResponse response = co_await handled(_service->getPropertyInformation(buildingId));
    co_return listOrEmpty<ProperyInformation>(response, "ProperyInformation");
}

// Towers, floors and rooms share the service's getSpaceList; the number of ids passed sets the
// level. Building and property alone ask for towers, adding a tower asks for floors, and adding a
// floor asks for rooms.
QCoro::Task<TowerInformation> BuildingMapRepository::getTowerInformation(qint64 buildingId, qint64 propertyId)
{
    const ApiResponse response = co_await handled(_service->getSpaceList(buildingId, propertyId));
    co_return listOrEmpty<TowerInformation>(response, "TowerInformation");
}

// The id order changes on the way: towerId comes before propertyId here, but the service takes the
// property first. All are qint64, so a swapped pair would compile unnoticed.
QCoro::Task<FloorInformation> BuildingMapRepository::getFloorInformation(qint64 buildingId, qint64 towerId,
                                                                         qint64 propertyId)
{
    const ApiResponse response = co_await handled(_service->getSpaceList(buildingId, propertyId, towerId));
    co_return listOrEmpty<FloorInformation>(response, "FloorInformation");
}

// For example, getRoomInformation(12, 3, 5, 7) means building 12, tower 3, floor 5, property 7 and
// calls getSpaceList(12, 7, 3, 5). A propertyId left out is sent on as 0.
QCoro::Task<RoomInformation> BuildingMapRepository::getRoomInformation(qint64 buildingId, qint64 towerId,
                                                                       qint64 floorId, qint64 propertyId)
{
    const ApiResponse response = co_await handled(_service->getSpaceList(buildingId, propertyId, towerId, floorId));
    co_return listOrEmpty<RoomInformation>(response, "RoomInformation");
}

QCoro::Task<BuildingStructure> BuildingMapRepository::getBuildingStructure(qint64 buildingId, qint64 isReport)
{
    const ApiResponse response = co_await handled(_service->getBuildingStructure(buildingId, isReport));
    co_return BuildingStructure::fromJson(object(response, "BuildingStructure"));
}

QCoro::Task<BuildingInformation> BuildingMapRepository::getBuildingMapInfo(qint64 buildingId)
{
    const ApiResponse response = co_await handled(_service->getBuildingMapInfo(buildingId));
    co_return BuildingInformation::fromJson(object(response, "BuildingInformation"));
}

// What id refers to depends on mode, so the two must be chosen together; both go to the service as
// given, along with any filter left at its default of 0.
QCoro::Task<SpaceDevice> BuildingMapRepository::getSpaceDeviceList(qint64 id, int mode, qint64 buildingPartId,
                                                                   qint64 generalDistributionId,
                                                                   qint64 typeAccumulated)
{
    const ApiResponse response = co_await handled(
        _service->getSpaceDeviceList(id, mode, buildingPartId, generalDistributionId, typeAccumulated));
    co_return SpaceDevice::fromJson(object(response, "SpaceDevice"));
}

QCoro::Task<Device> BuildingMapRepository::getSpaceDevice(qint64 dpId)
{
    const ApiResponse response = co_await handled(_service->getSpaceDevice(dpId));
    co_return Device::fromJson(object(response, "Device"));
}

QCoro::Task<PeriodFilterModel> BuildingMapRepository::getPeriodFilter()
{
    const ApiResponse response = co_await handled(_service->getPeriodFilter());
    // The whole value is handed over without an object check, so which shapes are accepted, null
    // included, is decided by PeriodFilterModel::fromJson.
    co_return PeriodFilterModel::fromJson(response.data);
}

QCoro::Task<BuildingPartList> BuildingMapRepository::getBuildingPartList()
{
    const ApiResponse response = co_await handled(_service->getBuildingPartList());
    co_return BuildingPartList::fromJson(object(response, "BuildingPartList"));
}

// Distributions come back in the same model as the building parts, so the error prefix is the same
// for both operations.
QCoro::Task<BuildingPartList> BuildingMapRepository::getGeneralDistributionList(qint64 buildingPartId)
{
    const ApiResponse response = co_await handled(_service->getGeneralDistributionList(buildingPartId));
    co_return BuildingPartList::fromJson(object(response, "BuildingPartList"));
}

// Both parameters are by value, so they live in the coroutine and do not depend on the caller's
// variables. The purpose can be moved into the request because it is not used again.
QCoro::Task<ThreeYearReportModel> BuildingMapRepository::getThreeYearReport(QString purpose, EnergyReportQuery query)
{
    const ApiResponse response = co_await handled(_service->getThreeYearChart(std::move(purpose), query));
    co_return ThreeYearReportModel::fromJson(object(response, "ThreeYearReportModel"));
}

QCoro::Task<AnnualEnergyReportModel> BuildingMapRepository::getAnnualEnergyReport(EnergyReportQuery query)
{
    const ApiResponse response = co_await handled(_service->getAnnualEnergyReport(query));
    co_return AnnualEnergyReportModel::fromJson(object(response, "AnnualEnergyReportModel"));
}

// This and getDistributionEnergyReport share a model and an error prefix but call different
// service operations, so they are not interchangeable.
QCoro::Task<DistributionEnergyReportModel> BuildingMapRepository::getDistributionGeneralReport(EnergyReportQuery query)
{
    const ApiResponse response = co_await handled(_service->getDistributionGeneralReport(query));
    co_return DistributionEnergyReportModel::fromJson(object(response, "DistributionEnergyReportModel"));
}

QCoro::Task<DistributionEnergyReportModel> BuildingMapRepository::getDistributionEnergyReport(EnergyReportQuery query)
{
    const ApiResponse response = co_await handled(_service->getDistributionEnergyReport(query));
    co_return DistributionEnergyReportModel::fromJson(object(response, "DistributionEnergyReportModel"));
}

QCoro::Task<MeterUsageData> BuildingMapRepository::getMetersPeriodReport(EnergyReportQuery query)
{
    const ApiResponse response = co_await handled(_service->getMetersPeriodReport(query));
    co_return MeterUsageData::fromJson(object(response, "MeterUsageData"));
}

// Uses the same model as getSpaceDeviceList, but the building is given directly instead of being
// selected through a mode.
QCoro::Task<SpaceDevice> BuildingMapRepository::getComplexDeviceList(qint64 buildingId, qint64 buildingPartId,
                                                                     qint64 generalDistributionId)
{
    const ApiResponse response =
        co_await handled(_service->getComplexDeviceList(buildingId, buildingPartId, generalDistributionId));
    co_return SpaceDevice::fromJson(object(response, "SpaceDevice"));
}

QCoro::Task<SpaceDevice> BuildingMapRepository::getPropertyDeviceList(qint64 propertyId, qint64 buildingPartId,
                                                                      qint64 generalDistributionId)
{
    const ApiResponse response =
        co_await handled(_service->getPropertyDeviceList(propertyId, buildingPartId, generalDistributionId));
    co_return SpaceDevice::fromJson(object(response, "SpaceDevice"));
}

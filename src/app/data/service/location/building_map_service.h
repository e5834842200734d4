#pragma once

// Every request for building data: the building list, the structure, space
// and device requests of the information dialogs and dashboard filters, and
// the energy reports. Each sends one GET; integer query values go as decimal
// text; the client percent-encodes every key and value.

#include "app/data/service/base_service.h"

// The rows of an energy report: the building, the year, and the levels
// chosen below it (0: not chosen).
struct EnergyReportQuery {
    qint64 buildingId = 0;
    qint64 year = 0;
    qint64 towerId = 0;
    qint64 floorId = 0;
    qint64 propertyId = 0;
    qint64 roomId = 0;
    qint64 buildingPartId = 0;
    qint64 generalDistributionId = 0;
};

class BuildingMapService : public BaseService {
public:
    using BaseService::BaseService;

    // "/list-buildings-map" with "report" (always sent).
    QCoro::Task<ApiResponse> getBuildingMapList(qint64 isReport);
    // "/building-property-list" with "building_id".
    QCoro::Task<ApiResponse> getPropertyInformation(qint64 buildingId);
    // "/space-list": "building_id", then "tower_id", "floor_id", "property_id" when not 0.
    QCoro::Task<ApiResponse> getSpaceList(qint64 buildingId, qint64 propertyId, qint64 towerId = 0,
                                          qint64 floorId = 0);
    // "/building-structure" with "building_id" and "report".
    QCoro::Task<ApiResponse> getBuildingStructure(qint64 buildingId, qint64 report);
    // "/building-info" with "id".
    QCoro::Task<ApiResponse> getBuildingMapInfo(qint64 buildingId);
    // Mode 0: "/space-device-list" with "space_id", "is_total" 0, "type_accumulated", then the
    // building part and general distribution when not 0; mode 1: "/building-device-list" with
    // "building_id"; any other: "/space-device-list" with "space_id" and "is_total" 1.
    QCoro::Task<ApiResponse> getSpaceDeviceList(qint64 id, int mode, qint64 buildingPartId,
                                                qint64 generalDistributionId, qint64 typeAccumulated);
    // "/space-device" with "dp_id".
    QCoro::Task<ApiResponse> getSpaceDevice(qint64 dpId);

    QCoro::Task<ApiResponse> getPeriodFilter();
    QCoro::Task<ApiResponse> getBuildingPartList();
    QCoro::Task<ApiResponse> getGeneralDistributionList(qint64 buildingPartId);
    // "building_id", "purpose_id" (text) always, the rest of the query when not 0.
    QCoro::Task<ApiResponse> getThreeYearChart(QString purpose, EnergyReportQuery query);
    // "building_id" and "year" always, the levels when not 0.
    QCoro::Task<ApiResponse> getAnnualEnergyReport(EnergyReportQuery query);
    QCoro::Task<ApiResponse> getDistributionGeneralReport(EnergyReportQuery query);
    QCoro::Task<ApiResponse> getDistributionEnergyReport(EnergyReportQuery query);
    QCoro::Task<ApiResponse> getMetersPeriodReport(EnergyReportQuery query);
    // "complex_id", "type_accumulated" 1, then the part and distribution when not 0.
    QCoro::Task<ApiResponse> getComplexDeviceList(qint64 buildingId, qint64 buildingPartId,
                                                  qint64 generalDistributionId);
    QCoro::Task<ApiResponse> getPropertyDeviceList(qint64 propertyId, qint64 buildingPartId,
                                                   qint64 generalDistributionId);
};

#pragma once

// All building data as records: the building list of the map, dashboard and
// card-reader report; the structure, spaces and devices of the information
// dialogs and dashboard filters; and the energy reports of the interactive
// dashboard. Nothing is stored: every call asks the server.
//
// Failures: a failed request leaves as ApiExceptions with the failure's
// message, after a local sign-out when the server refused the session (401)
// — for every operation here, the energy reports included. An answer of the
// wrong shape leaves as record::JsonError.
//
// \code
//   // The dashboard's reports of one building and year:
//   EnergyReportQuery query{.buildingId = 12, .year = 2025};
//   AnnualEnergyReportModel annual = co_await repository->getAnnualEnergyReport(query);
//   MeterUsageData meters = co_await repository->getMetersPeriodReport(query);
// \endcode

#include "app/data/model/dashboard/annual_energy_report_model.h"
#include "app/data/model/location/building_list.h"
#include "app/data/model/location/building_structure.h"
#include "app/data/repository/base_repository.h"
#include "app/data/service/location/building_map_service.h"

#include <memory>

class BuildingMapRepository : public BaseRepository {
public:
    explicit BuildingMapRepository(std::shared_ptr<BuildingMapService> service);

    // isReport: 0 for the map, 1 for the dashboard and the card-reader report.
    QCoro::Task<BuildingListData> getBuildingMapList(qint64 isReport = 0);

    // The list operations give an empty list for an answer without body.
    QCoro::Task<ProperyInformation> getProperyInformation(qint64 buildingId);
    QCoro::Task<TowerInformation> getTowerInformation(qint64 buildingId, qint64 propertyId = 0);
    QCoro::Task<FloorInformation> getFloorInformation(qint64 buildingId, qint64 towerId, qint64 propertyId = 0);
    QCoro::Task<RoomInformation> getRoomInformation(qint64 buildingId, qint64 towerId, qint64 floorId,
                                                    qint64 propertyId = 0);
    QCoro::Task<BuildingStructure> getBuildingStructure(qint64 buildingId, qint64 isReport = 0);
    QCoro::Task<BuildingInformation> getBuildingMapInfo(qint64 buildingId);
    // mode 0: the devices of a space; 1: of a building; 2: a space's total.
    QCoro::Task<SpaceDevice> getSpaceDeviceList(qint64 id, int mode, qint64 buildingPartId = 0,
                                                qint64 generalDistributionId = 0, qint64 typeAccumulated = 0);
    QCoro::Task<Device> getSpaceDevice(qint64 dpId);

    QCoro::Task<PeriodFilterModel> getPeriodFilter();
    QCoro::Task<BuildingPartList> getBuildingPartList();
    QCoro::Task<BuildingPartList> getGeneralDistributionList(qint64 buildingPartId);
    QCoro::Task<ThreeYearReportModel> getThreeYearReport(QString purpose, EnergyReportQuery query);
    QCoro::Task<AnnualEnergyReportModel> getAnnualEnergyReport(EnergyReportQuery query);
    QCoro::Task<DistributionEnergyReportModel> getDistributionGeneralReport(EnergyReportQuery query);
    QCoro::Task<DistributionEnergyReportModel> getDistributionEnergyReport(EnergyReportQuery query);
    QCoro::Task<MeterUsageData> getMetersPeriodReport(EnergyReportQuery query);
    QCoro::Task<SpaceDevice> getComplexDeviceList(qint64 buildingId, qint64 buildingPartId,
                                                  qint64 generalDistributionId);
    QCoro::Task<SpaceDevice> getPropertyDeviceList(qint64 propertyId, qint64 buildingPartId,
                                                   qint64 generalDistributionId);

private:
    std::shared_ptr<BuildingMapService> _service;
};

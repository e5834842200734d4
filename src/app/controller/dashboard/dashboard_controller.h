#pragma once

// The interactive dashboard's state: the building filters (building,
// property, tower, floor, room), the building part with its general
// distribution, the year, the seven energy reports, the devices of the
// chosen level and the customer logo address. The filter panel and the
// screen set the selections and call onSubmit and onDetail; everything else
// follows here, through the building repository only.
//
// Each list begins with its placeholder (id 0, "Select Building" ...), and a
// selection of id 0 means the level is not chosen. Choosing a level resets
// every level below it to its empty record, empties their lists and the
// device lists, and loads the next level's list, which selects its
// placeholder. The reports load on Submit or on a change of the year, never
// on a filter change alone.
//
// Answers for a superseded selection are dropped: a list answer for a level
// that has since been reset, a device answer after the filters or Details
// moved on, a report answer after a newer load of the same report started.
//
// Failures: a failed building list ends the start with startStatus in error
// and its message; retryStart() runs the start again. A failed report load
// puts its message into that report's status (the chart gives way to the
// message); a failed list or device load leaves its list as the reset left
// it. Nothing here throws.
//
// \code
//   auto &dashboard = core::Registry::find<DashboardController>();
//   dashboard.selectedBuilding.set(dashboard.buildings()[1]); // loads its structure and properties
//   dashboard.onSubmit();                                       // the seven reports
//   dashboard.metersPeriodReport.watch(view, [view](const auto &status) { view->showMeters(status); });
// \endcode

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/model/dashboard/annual_energy_report_model.h"
#include "app/data/model/location/building_list.h"
#include "app/data/model/location/building_structure.h"
#include "app/data/service/location/building_map_service.h"

#include <QColor>
#include <QDate>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class BuildingMapRepository;

class DashboardController : public BaseController {
    Q_OBJECT
public:
    template <class T> using Ref = std::shared_ptr<const T>;
    template <class T> using List = std::vector<Ref<T>>;
    // A report: empty while there is none, loading while a load that cleared
    // it runs, success with the stored answer, error with the failure's message.
    template <class T> using Report = LoadStatus<Ref<T>>;
    // The devices of one answer by meter type, in the order each type first occurs.
    using DeviceGroup = std::vector<std::pair<QString, std::vector<Device>>>;
    // Today on the device's local clock (a test pins it).
    using Clock = std::function<QDate()>;

    // The filter levels.
    enum class SpaceType { none, building, property, tower, floor, room };

    explicit DashboardController(std::shared_ptr<BuildingMapRepository> repository, Clock clock = {});

    // Reads the logo address, watches the selections, and starts: the
    // building list, then the building parts and the years.
    void onInit() override;

    // The start-up's building list: loading, success, or error with its message.
    core::Observable<LoadStatus<std::monostate>> startStatus;

    core::Observable<Report<ThreeYearReportModel>> threeYearReport1{Report<ThreeYearReportModel>::empty()};
    core::Observable<Report<ThreeYearReportModel>> threeYearReport2{Report<ThreeYearReportModel>::empty()};
    core::Observable<Report<ThreeYearReportModel>> threeYearReport3{Report<ThreeYearReportModel>::empty()};
    core::Observable<Report<AnnualEnergyReportModel>> annualEnergyReport{
        Report<AnnualEnergyReportModel>::empty()};
    core::Observable<Report<MeterUsageData>> metersPeriodReport{Report<MeterUsageData>::empty()};
    core::Observable<Report<DistributionEnergyReportModel>> distributionEnergyReport{
        Report<DistributionEnergyReportModel>::empty()};
    core::Observable<Report<DistributionEnergyReportModel>> distributionGeneralReport{
        Report<DistributionEnergyReportModel>::empty()};

    core::Observable<List<YearList>> years;
    core::Observable<Ref<YearList>> selectedYear{std::make_shared<const YearList>()};

    core::Observable<List<Building>> buildings;
    core::Observable<Ref<Building>> selectedBuilding{std::make_shared<const Building>()};
    core::Observable<Ref<BuildingStructure>> buildingStructure{std::make_shared<const BuildingStructure>()};
    core::Observable<List<Property>> properties;
    core::Observable<Ref<Property>> selectedProperty{std::make_shared<const Property>()};
    core::Observable<List<Tower>> towers;
    core::Observable<Ref<Tower>> selectedTower{std::make_shared<const Tower>()};
    core::Observable<List<Floor>> floors;
    core::Observable<Ref<Floor>> selectedFloor{std::make_shared<const Floor>()};
    core::Observable<List<Room>> rooms;
    core::Observable<Ref<Room>> selectedRoom{std::make_shared<const Room>()};
    core::Observable<List<Purpose>> buildingParts;
    core::Observable<Ref<Purpose>> selectedBuildingPart{std::make_shared<const Purpose>()};
    core::Observable<List<Purpose>> generalDistributions;
    core::Observable<Ref<Purpose>> selectedGeneralDistribution{std::make_shared<const Purpose>()};

    core::Observable<std::vector<Device>> devices;
    // One map per device answer (each a new record).
    core::Observable<std::vector<std::shared_ptr<const DeviceGroup>>> deviceGroups;

    // The customer logo's address ("" when none is stored).
    core::Observable<QString> logoUrl;

    // The seven reports for the current selections; nothing while no building is chosen.
    void onSubmit();
    // The devices of the deepest chosen level into devices and deviceGroups;
    // nothing while no building is chosen.
    void onDetail();
    // Runs the start again after a failed building list.
    void retryStart();
    // The text and icon colour of a level; none: the caller's default.
    std::optional<QColor> getColor(SpaceType level) const;

    // The year the reports ask for: the selected year's id, or this year
    // when it has none or it is no integer.
    qint64 reportYear() const;
    // The current selections as the report requests send them.
    EnergyReportQuery reportQuery() const;

    static QString placeholderName(SpaceType level);
    static QString buildingPartPlaceholder() { return QStringLiteral("Select Building Part"); }
    static QString generalDistributionPlaceholder() { return QStringLiteral("Select General Distribution"); }

private:
    enum ListLoad {
        structureLoad,
        propertyLoad,
        towerLoad,
        floorLoad,
        roomLoad,
        distributionLoad,
        deviceLoad,
        kListLoadCount
    };
    enum ReportLoad {
        annualLoad,
        metersLoad,
        distributionEnergyLoad,
        distributionGeneralLoad,
        threeYear1Load,
        threeYear2Load,
        threeYear3Load,
        kReportLoadCount
    };

    QCoro::Task<> start();
    QCoro::Task<bool> getBuildings();
    void getBuildingPartList();
    void getYears();

    void onBuilding(const Ref<Building> &building);
    void onProperty(const Ref<Property> &property);
    void onTower(const Ref<Tower> &tower);
    void onFloor(const Ref<Floor> &floor);
    void onBuildingPart(const Ref<Purpose> &part);
    void clearDevices();

    void getGeneralDistributionList(qint64 partId);
    void getBuildingStructure(qint64 buildingId);
    void getProperties(qint64 buildingId);
    void getTowers(qint64 buildingId, qint64 propertyId);
    void getFloors(qint64 buildingId, qint64 towerId, qint64 propertyId);
    void getRooms(qint64 buildingId, qint64 towerId, qint64 floorId, qint64 propertyId);
    void getSpaceDeviceList(qint64 spaceId);
    void getPropertyDeviceList(qint64 propertyId);
    void getComplexDeviceList(qint64 buildingId);
    using DeviceFetch = std::function<QCoro::Task<SpaceDevice>(BuildingMapRepository &, qint64 buildingPart,
                                                               qint64 distribution)>;
    void requestDevices(QString what, DeviceFetch fetch);
    void addDevices(const SpaceDevice &answer);

    void loadReports();
    void getAnnualEnergyReport();
    void getMetersPeriodReport();
    void getDistributionEnergyReport();
    void getDistributionGeneralReport();
    void getThreeYearReport(int which);
    using DistributionCall =
        QCoro::Task<DistributionEnergyReportModel> (BuildingMapRepository::*)(EnergyReportQuery);
    void getDistributionReport(core::Observable<Report<DistributionEnergyReportModel>> &field, int load,
                               const QString &what, DistributionCall call);

    std::shared_ptr<BuildingMapRepository> _repository;
    Clock _clock;
    std::array<core::GenerationGuard, kListLoadCount> _listLoads;
    std::array<core::GenerationGuard, kReportLoadCount> _reportLoads;
};

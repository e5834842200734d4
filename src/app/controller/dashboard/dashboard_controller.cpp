#include "app/controller/dashboard/dashboard_controller.h"

#include "app/controller/step_runner.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/preference_keys.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcDashboard, "brevalo.dashboard")

constexpr const char *kCategory = "brevalo.dashboard";

template <class T> std::shared_ptr<const T> share(T value)
{
    return std::make_shared<const T>(std::move(value));
}

// A placeholder: the empty record with its name.
template <class T> std::shared_ptr<const T> placeholder(QString T::*name, const QString &text)
{
    T record;
    record.*name = text;
    return share(std::move(record));
}

// The placeholder, then the answer's records in their order.
template <class T>
std::vector<std::shared_ptr<const T>> withPlaceholder(std::shared_ptr<const T> first, std::vector<T> records)
{
    std::vector<std::shared_ptr<const T>> list{std::move(first)};
    list.reserve(records.size() + 1);
    for (T &record : records)
        list.push_back(share(std::move(record)));
    return list;
}

} // namespace

DashboardController::DashboardController(std::shared_ptr<BuildingMapRepository> repository, Clock clock)
    : _repository(std::move(repository)), _clock(std::move(clock))
{
    if (!_clock)
        _clock = [] { return QDate::currentDate(); };
}

template <class T>
QCoro::Task<> DashboardController::request(QString what, std::function<QCoro::Task<T>()> fetch,
                                           core::GenerationGuard *guard, core::GenerationGuard::Ticket ticket,
                                           std::function<void(T)> apply, std::function<void(const QString &)> failed)
{
    auto loading = fetchOne<T>(this, what, std::move(fetch), kCategory);
    FetchResult<T> fetched = co_await std::move(loading);
    // Gone or signed out: touch nothing. Superseded: the newer load decides.
    if (fetched.stopped)
        co_return;
    if (guard && !guard->isCurrent(ticket)) {
        qCDebug(lcDashboard) << "Dropped the answer for" << what << "of a superseded selection";
        co_return;
    }
    if (!fetched.value) {
        if (failed)
            failed(fetched.message);
        co_return;
    }
    apply(std::move(*fetched.value));
}

QString DashboardController::placeholderName(SpaceType level)
{
    switch (level) {
    case SpaceType::building:
        return QStringLiteral("Select Building");
    case SpaceType::property:
        return QStringLiteral("Select Property");
    case SpaceType::tower:
        return QStringLiteral("Select Tower");
    case SpaceType::floor:
        return QStringLiteral("Select Floor");
    case SpaceType::room:
        return QStringLiteral("Select Room");
    case SpaceType::none:
        break;
    }
    return {};
}

void DashboardController::onInit()
{
    BaseController::onInit();
    logoUrl.set(preferences().get(pref_keys::logoUrl));
    // The workers, in this order; each runs inside the set of its selection.
    selectedBuilding.watch(this, [this](const Ref<Building> &building) { onBuilding(building); });
    selectedProperty.watch(this, [this](const Ref<Property> &property) { onProperty(property); });
    selectedTower.watch(this, [this](const Ref<Tower> &tower) { onTower(tower); });
    selectedFloor.watch(this, [this](const Ref<Floor> &floor) { onFloor(floor); });
    selectedRoom.watch(this, [this](const Ref<Room> &) { clearDevices(); });
    selectedBuildingPart.watch(this, [this](const Ref<Purpose> &part) { onBuildingPart(part); });
    selectedYear.watch(this, [this](const Ref<YearList> &) { loadReports(); });
    start();
}

void DashboardController::retryStart()
{
    if (startStatus().is(LoadState::error))
        start();
}

QCoro::Task<> DashboardController::start()
{
    startStatus.set(LoadStatus<std::monostate>::loading());
    QPointer self(this);
    auto loading = getBuildings();
    const bool loaded = co_await std::move(loading);
    // Without the building list the dashboard cannot be used: the rest waits for a retry.
    if (!self || !loaded)
        co_return;
    getBuildingPartList();
    getYears();
}

QCoro::Task<bool> DashboardController::getBuildings()
{
    auto repository = _repository;
    auto loading = fetchOne<BuildingListData>(
        this, QStringLiteral("the building list"), [repository] { return repository->getBuildingMapList(1); },
        kCategory);
    FetchResult<BuildingListData> fetched = co_await std::move(loading);
    if (fetched.stopped)
        co_return false;
    if (!fetched.value) {
        startStatus.set(LoadStatus<std::monostate>::error(fetched.message));
        co_return false;
    }
    buildings.set(withPlaceholder(placeholder(&Building::buildingName, placeholderName(SpaceType::building)),
                                  std::move(fetched.value->buildings)));
    selectedBuilding.set(buildings().front());
    startStatus.set(LoadStatus<std::monostate>::success({}));
    co_return true;
}

void DashboardController::getBuildingPartList()
{
    auto repository = _repository;
    request<BuildingPartList>(
        QStringLiteral("the building parts"), [repository] { return repository->getBuildingPartList(); },
        nullptr, {}, [this](BuildingPartList answer) {
            buildingParts.set(withPlaceholder(placeholder(&Purpose::purposeName, buildingPartPlaceholder()),
                                              std::move(answer.buildingPart)));
            selectedBuildingPart.set(buildingParts().front());
        });
}

void DashboardController::getYears()
{
    auto repository = _repository;
    request<PeriodFilterModel>(
        QStringLiteral("the years"), [repository] { return repository->getPeriodFilter(); }, nullptr, {}, [this](PeriodFilterModel answer) {
            if (answer.years.empty())
                return;
            List<YearList> list(answer.years.begin(), answer.years.end());
            years.set(list);
            selectedYear.set(list.back());
        });
}

// Workers --------------------------------------------------------------------

void DashboardController::clearDevices()
{
    _listLoads[deviceLoad].invalidate();
    devices.set({});
    deviceGroups.set({});
}

void DashboardController::onBuilding(const Ref<Building> &building)
{
    _listLoads[propertyLoad].invalidate();
    _listLoads[structureLoad].invalidate();
    properties.set({});
    selectedProperty.set(std::make_shared<const Property>());
    towers.set({});
    selectedTower.set(std::make_shared<const Tower>());
    floors.set({});
    selectedFloor.set(std::make_shared<const Floor>());
    rooms.set({});
    selectedRoom.set(std::make_shared<const Room>());
    clearDevices();
    buildingStructure.set(std::make_shared<const BuildingStructure>());
    if (building->buildingId == 0)
        return;
    getBuildingStructure(building->buildingId);
    getProperties(building->buildingId);
}

void DashboardController::onProperty(const Ref<Property> &property)
{
    _listLoads[towerLoad].invalidate();
    towers.set({});
    selectedTower.set(std::make_shared<const Tower>());
    floors.set({});
    selectedFloor.set(std::make_shared<const Floor>());
    rooms.set({});
    selectedRoom.set(std::make_shared<const Room>());
    clearDevices();
    if (property->propertyId != 0)
        getTowers(selectedBuilding()->buildingId, property->propertyId);
}

void DashboardController::onTower(const Ref<Tower> &tower)
{
    _listLoads[floorLoad].invalidate();
    floors.set({});
    selectedFloor.set(std::make_shared<const Floor>());
    rooms.set({});
    selectedRoom.set(std::make_shared<const Room>());
    clearDevices();
    if (tower->towerId != 0)
        getFloors(selectedBuilding()->buildingId, tower->towerId, selectedProperty()->propertyId);
}

void DashboardController::onFloor(const Ref<Floor> &floor)
{
    _listLoads[roomLoad].invalidate();
    rooms.set({});
    selectedRoom.set(std::make_shared<const Room>());
    clearDevices();
    if (floor->floorId != 0)
        getRooms(selectedBuilding()->buildingId, selectedTower()->towerId, floor->floorId,
                 selectedProperty()->propertyId);
}

void DashboardController::onBuildingPart(const Ref<Purpose> &part)
{
    _listLoads[distributionLoad].invalidate();
    generalDistributions.set({});
    selectedGeneralDistribution.set(std::make_shared<const Purpose>());
    if (part->purposeId != 0)
        getGeneralDistributionList(part->purposeId);
}

// List loaders ---------------------------------------------------------------

void DashboardController::getGeneralDistributionList(qint64 partId)
{
    if (partId == 0)
        return;
    auto repository = _repository;
    request<BuildingPartList>(
        QStringLiteral("the general distributions"),
        [repository, partId] { return repository->getGeneralDistributionList(partId); },
        &_listLoads[distributionLoad], _listLoads[distributionLoad].next(), [this](BuildingPartList answer) {
            generalDistributions.set(withPlaceholder(
                placeholder(&Purpose::purposeName, generalDistributionPlaceholder()), std::move(answer.buildingPart)));
            selectedGeneralDistribution.set(generalDistributions().front());
        });
}

void DashboardController::getBuildingStructure(qint64 buildingId)
{
    if (buildingId == 0)
        return;
    auto repository = _repository;
    request<BuildingStructure>(
        QStringLiteral("the building structure"),
        [repository, buildingId] { return repository->getBuildingStructure(buildingId, 1); },
        &_listLoads[structureLoad], _listLoads[structureLoad].next(),
        [this](BuildingStructure answer) { buildingStructure.set(share(std::move(answer))); });
}

void DashboardController::getProperties(qint64 buildingId)
{
    if (buildingId == 0)
        return;
    auto repository = _repository;
    request<ProperyInformation>(
        QStringLiteral("the properties"), [repository, buildingId] { return repository->getProperyInformation(buildingId); },
        &_listLoads[propertyLoad], _listLoads[propertyLoad].next(), [this](ProperyInformation answer) {
            properties.set(withPlaceholder(placeholder(&Property::propertyName, placeholderName(SpaceType::property)),
                                           std::move(answer.properties)));
            selectedProperty.set(properties().front());
        });
}

void DashboardController::getTowers(qint64 buildingId, qint64 propertyId)
{
    if (propertyId == 0)
        return;
    auto repository = _repository;
    request<TowerInformation>(
        QStringLiteral("the towers"),
        [repository, buildingId, propertyId] { return repository->getTowerInformation(buildingId, propertyId); },
        &_listLoads[towerLoad], _listLoads[towerLoad].next(), [this](TowerInformation answer) {
            towers.set(withPlaceholder(placeholder(&Tower::towerName, placeholderName(SpaceType::tower)),
                                       std::move(answer.towers)));
            selectedTower.set(towers().front());
        });
}

void DashboardController::getFloors(qint64 buildingId, qint64 towerId, qint64 propertyId)
{
    if (towerId == 0)
        return;
    auto repository = _repository;
    request<FloorInformation>(
        QStringLiteral("the floors"),
        [repository, buildingId, towerId, propertyId] {
            return repository->getFloorInformation(buildingId, towerId, propertyId);
        },
        &_listLoads[floorLoad], _listLoads[floorLoad].next(), [this](FloorInformation answer) {
            floors.set(withPlaceholder(placeholder(&Floor::floorName, placeholderName(SpaceType::floor)),
                                       std::move(answer.floors)));
            selectedFloor.set(floors().front());
        });
}

void DashboardController::getRooms(qint64 buildingId, qint64 towerId, qint64 floorId, qint64 propertyId)
{
    if (floorId == 0)
        return;
    auto repository = _repository;
    request<RoomInformation>(
        QStringLiteral("the rooms"),
        [repository, buildingId, towerId, floorId, propertyId] {
            return repository->getRoomInformation(buildingId, towerId, floorId, propertyId);
        },
        &_listLoads[roomLoad], _listLoads[roomLoad].next(), [this](RoomInformation answer) {
            rooms.set(withPlaceholder(placeholder(&Room::roomName, placeholderName(SpaceType::room)),
                                      std::move(answer.rooms)));
            selectedRoom.set(rooms().front());
        });
}

// Devices --------------------------------------------------------------------

void DashboardController::onDetail()
{
    if (selectedRoom()->roomId != 0) {
        clearDevices();
        getSpaceDeviceList(selectedRoom()->roomId);
    } else if (selectedFloor()->floorId != 0) {
        clearDevices();
        getSpaceDeviceList(selectedFloor()->floorId);
    } else if (selectedTower()->towerId != 0) {
        clearDevices();
        getSpaceDeviceList(selectedTower()->towerId);
    } else if (selectedProperty()->propertyId != 0) {
        clearDevices();
        getPropertyDeviceList(selectedProperty()->propertyId);
    } else if (selectedBuilding()->buildingId != 0) {
        clearDevices();
        getComplexDeviceList(selectedBuilding()->buildingId);
    }
}

void DashboardController::getSpaceDeviceList(qint64 spaceId)
{
    requestDevices(QStringLiteral("the space's devices"),
                   [spaceId](BuildingMapRepository &repository, qint64 part, qint64 distribution) {
                       return repository.getSpaceDeviceList(spaceId, 0, part, distribution, 1);
                   });
}

void DashboardController::getPropertyDeviceList(qint64 propertyId)
{
    requestDevices(QStringLiteral("the property's devices"),
                   [propertyId](BuildingMapRepository &repository, qint64 part, qint64 distribution) {
                       return repository.getPropertyDeviceList(propertyId, part, distribution);
                   });
}

void DashboardController::getComplexDeviceList(qint64 buildingId)
{
    requestDevices(QStringLiteral("the building's devices"),
                   [buildingId](BuildingMapRepository &repository, qint64 part, qint64 distribution) {
                       return repository.getComplexDeviceList(buildingId, part, distribution);
                   });
}

void DashboardController::requestDevices(QString what, DeviceFetch fetch)
{
    // The device lists follow the chosen building part and distribution.
    const qint64 part = selectedBuildingPart()->purposeId;
    const qint64 distribution = selectedGeneralDistribution()->purposeId;
    request<SpaceDevice>(
        std::move(what),
        [repository = _repository, fetch = std::move(fetch), part, distribution] {
            return fetch(*repository, part, distribution);
        },
        &_listLoads[deviceLoad], _listLoads[deviceLoad].next(), [this](SpaceDevice answer) { addDevices(answer); });
}

void DashboardController::addDevices(const SpaceDevice &answer)
{
    devices.modify([&answer](std::vector<Device> &list) {
        list.insert(list.end(), answer.devices.begin(), answer.devices.end());
    });
    if (!answer.devices.empty())
        deviceGroups.modify([&answer](std::vector<std::shared_ptr<const DeviceGroup>> &groups) {
            groups.push_back(std::make_shared<const DeviceGroup>(SpaceDevice::groupDevicesByType(answer.devices)));
        });
}

std::optional<QColor> DashboardController::getColor(SpaceType level) const
{
    // Every level keeps the theme's colour; the panel asks per level so that
    // a level may stand out once it is chosen.
    Q_UNUSED(level);
    return std::nullopt;
}

// Reports --------------------------------------------------------------------

qint64 DashboardController::reportYear() const
{
    const QDate today = _clock();
    const QString text = selectedYear()->id.value_or(QString::number(today.year()));
    bool ok = false;
    const qint64 year = text.toLongLong(&ok, 10);
    return ok ? year : today.year();
}

EnergyReportQuery DashboardController::reportQuery() const
{
    EnergyReportQuery query;
    query.buildingId = selectedBuilding()->buildingId;
    query.year = reportYear();
    query.towerId = selectedTower()->towerId;
    query.floorId = selectedFloor()->floorId;
    query.propertyId = selectedProperty()->propertyId;
    query.roomId = selectedRoom()->roomId;
    query.buildingPartId = selectedBuildingPart()->purposeId;
    query.generalDistributionId = selectedGeneralDistribution()->purposeId;
    return query;
}

void DashboardController::onSubmit()
{
    if (selectedBuilding()->buildingId == 0)
        return;
    getMetersPeriodReport();
    getAnnualEnergyReport();
    getThreeYearReport(1);
    getThreeYearReport(2);
    getThreeYearReport(3);
    getDistributionEnergyReport();
    getDistributionGeneralReport();
}

void DashboardController::loadReports()
{
    getAnnualEnergyReport();
    getMetersPeriodReport();
    getDistributionEnergyReport();
    getDistributionGeneralReport();
    getThreeYearReport(1);
    getThreeYearReport(2);
    getThreeYearReport(3);
}

void DashboardController::getAnnualEnergyReport()
{
    // A newer load drops the answer of an older one, also when it stops here.
    const auto ticket = _reportLoads[annualLoad].next();
    if (selectedBuilding()->buildingId == 0)
        return;
    auto repository = _repository;
    const EnergyReportQuery query = reportQuery();
    request<AnnualEnergyReportModel>(
        QStringLiteral("the annual energy report"), [repository, query] { return repository->getAnnualEnergyReport(query); },
        &_reportLoads[annualLoad], ticket,
        [this](AnnualEnergyReportModel answer) {
            if (!answer.chartSampleData.empty())
                annualEnergyReport.set(Report<AnnualEnergyReportModel>::success(share(std::move(answer))));
        },
        [this](const QString &message) { annualEnergyReport.set(Report<AnnualEnergyReportModel>::error(message)); });
}

void DashboardController::getMetersPeriodReport()
{
    const auto ticket = _reportLoads[metersLoad].next();
    if (selectedBuilding()->buildingId == 0) {
        metersPeriodReport.set(Report<MeterUsageData>::empty());
        return;
    }
    metersPeriodReport.set(Report<MeterUsageData>::loading());
    auto repository = _repository;
    const EnergyReportQuery query = reportQuery();
    request<MeterUsageData>(
        QStringLiteral("the meter totals"), [repository, query] { return repository->getMetersPeriodReport(query); },
        &_reportLoads[metersLoad], ticket,
        [this](MeterUsageData answer) {
            metersPeriodReport.set(answer.status ? Report<MeterUsageData>::success(share(std::move(answer)))
                                                 : Report<MeterUsageData>::empty());
        },
        [this](const QString &message) { metersPeriodReport.set(Report<MeterUsageData>::error(message)); });
}

void DashboardController::getDistributionEnergyReport()
{
    getDistributionReport(distributionEnergyReport, distributionEnergyLoad, QStringLiteral("the distribution energy report"),
                          &BuildingMapRepository::getDistributionEnergyReport);
}

void DashboardController::getDistributionGeneralReport()
{
    getDistributionReport(distributionGeneralReport, distributionGeneralLoad,
                          QStringLiteral("the distribution general report"),
                          &BuildingMapRepository::getDistributionGeneralReport);
}

void DashboardController::getDistributionReport(core::Observable<Report<DistributionEnergyReportModel>> &field,
                                                 int load, const QString &what, DistributionCall call)
{
    using Model = DistributionEnergyReportModel;
    auto *guard = &_reportLoads[size_t(load)];
    const auto ticket = guard->next();
    if (selectedBuilding()->buildingId == 0) {
        field.set(Report<Model>::empty());
        return;
    }
    field.set(Report<Model>::loading());
    auto repository = _repository;
    const EnergyReportQuery query = reportQuery();
    request<Model>(
        what, [repository, query, call] { return ((*repository).*call)(query); }, guard, ticket,
        [target = &field](Model answer) {
            // Kept only when its widget reports success.
            const bool kept = !answer.chartData.empty() && answer.chartData.front()->status;
            target->set(kept ? Report<Model>::success(share(std::move(answer))) : Report<Model>::empty());
        },
        [target = &field](const QString &message) { target->set(Report<Model>::error(message)); });
}

void DashboardController::getThreeYearReport(int which)
{
    using Model = ThreeYearReportModel;
    static const std::array<QString, 3> kPurposes{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3,4")};
    const std::array<core::Observable<Report<Model>> *, 3> fields{&threeYearReport1, &threeYearReport2,
                                                                  &threeYearReport3};
    const size_t index = size_t(which - 1);
    auto *guard = &_reportLoads[size_t(threeYear1Load) + index];
    const auto ticket = guard->next();
    if (selectedBuilding()->buildingId == 0)
        return;
    auto repository = _repository;
    const EnergyReportQuery query = reportQuery();
    const QString purpose = kPurposes[index];
    auto *field = fields[index];
    request<Model>(
        QStringLiteral("the three-year report %1").arg(purpose),
        [repository, purpose, query] { return repository->getThreeYearReport(purpose, query); }, guard, ticket,
        [field](Model answer) {
            if (!answer.chartSampleData.empty() && answer.status)
                field->set(Report<Model>::success(share(std::move(answer))));
        },
        [field](const QString &message) { field->set(Report<Model>::error(message)); });
}

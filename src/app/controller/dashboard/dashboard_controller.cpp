/*
 * Runs the dashboard's cascade of filters, from building over property, tower and floor to room,
 * with building part and distribution beside it. Choosing a record runs a worker inside the set of
 * the selection: it empties what lies below, makes the loads under way stale and, for an id other
 * than 0, requests the next list. The answer puts a placeholder in front and selects it, and there
 * the cascade rests until another record is chosen. onDetail loads the devices of the deepest
 * chosen level. The workers must be in place before start, which waits for the building list
 * first.
 */
#include "app/controller/dashboard/dashboard_controller.h"

#include "app/controller/dashboard/dashboard_request.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/preference_keys.h"

// The start, the building filters and the devices; the reports are in
// dashboard_reports.cpp.

Q_LOGGING_CATEGORY(lcDashboard, "brevalo.dashboard")

namespace {

using dashboard_detail::kCategory;
using dashboard_detail::request;
using dashboard_detail::share;

// A placeholder: the empty record with its name.
template <class T> std::shared_ptr<const T> placeholder(QString T::*name, const QString &text)
{
    // The id stays at its default, and the workers rely on that being 0 to tell a placeholder from
    // a real record.
    T record;
    record.*name = text;
    return share(std::move(record));
}

// The placeholder, then the answer's records in their order.
template <class T>
std::vector<std::shared_ptr<const T>> withPlaceholder(std::shared_ptr<const T> first, std::vector<T> records)
{
    // Three records give a list of four with the placeholder at index 0; even an empty answer
    // leaves one entry, so callers may take front() unchecked.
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

QString DashboardController::placeholderName(SpaceType level)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a level is added. The value none gives a null text.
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
    // Comes last: the workers have to be there when its answers set the selections.
    start();
}

void DashboardController::retryStart()
{
    // start sets the status to loading before it first waits, so a quick second call finds no
    // error and starts nothing twice.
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
    // Comes before the use of any member, because a stopped fetch may mean that the controller no
    // longer exists. The status is then left as it is.
    if (fetched.stopped)
        co_return false;
    if (!fetched.value) {
        startStatus.set(LoadStatus<std::monostate>::error(fetched.message));
        co_return false;
    }
    buildings.set(withPlaceholder(placeholder(&Building::buildingName, placeholderName(SpaceType::building)),
                                  std::move(fetched.value->buildings)));
    // Runs onBuilding with the placeholder: the lower lists are emptied and nothing is requested.
    // Success is published only after that.
    selectedBuilding.set(buildings().front());
    startStatus.set(LoadStatus<std::monostate>::success({}));
    co_return true;
}

void DashboardController::getBuildingPartList()
{
    auto repository = _repository;
    // No load slot is passed (nullptr and an empty ticket), as this request does not depend on a
    // selection that could change while it runs.
    request<BuildingPartList>(
        this, QStringLiteral("the building parts"),
        [repository] { return repository->getBuildingPartList(); }, nullptr, {},
        [this](BuildingPartList answer) {
            buildingParts.set(withPlaceholder(placeholder(&Purpose::purposeName, buildingPartPlaceholder()),
                                              std::move(answer.buildingPart)));
            selectedBuildingPart.set(buildingParts().front());
        });
}

void DashboardController::getYears()
{
    auto repository = _repository;
    request<PeriodFilterModel>(
        this, QStringLiteral("the years"), [repository] { return repository->getPeriodFilter(); }, nullptr,
        {},
        [this](PeriodFilterModel answer) {
            // back() below needs at least one entry; years and selection stay as they were.
            if (answer.years.empty())
                return;
            List<YearList> list(answer.years.begin(), answer.years.end());
            years.set(list);
            // Takes the last entry in the answer's order, with no sorting: 2022, 2023, 2024
            // selects 2024. The selection's worker then loads the reports, so no direct call is
            // needed.
            selectedYear.set(list.back());
        });
}

// Workers --------------------------------------------------------------------

void DashboardController::clearDevices()
{
    // Must go together with the emptying: addDevices appends, so an answer still under way would
    // otherwise fill the new list with the old selection's devices.
    _listLoads[deviceLoad].invalidate();
    devices.set({});
    deviceGroups.set({});
}

void DashboardController::onBuilding(const Ref<Building> &building)
{
    // Only the two loads that this level starts are made stale here. The tower, floor and room
    // loads are reached through the workers that the selection sets below trigger.
    _listLoads[propertyLoad].invalidate();
    _listLoads[structureLoad].invalidate();
    properties.set({});
    // Runs onProperty inside the set. With an id of 0 it clears its own lower levels and requests
    // nothing, and it finds the property list already emptied.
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
    // The two requests use separate slots, so neither replaces the other, and their answers may
    // come in either order.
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
    // The ids are all qint64, so a wrong order compiles: floors take building, tower, property,
    // and rooms take building, tower, floor, property.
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
    // The devices on show are not touched: part and distribution are read when a device list is
    // next requested.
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
    // The answer has the same type as that of the building parts, so the distributions arrive in
    // its buildingPart field.
    request<BuildingPartList>(
        this, QStringLiteral("the general distributions"),
        [repository, partId] { return repository->getGeneralDistributionList(partId); },
        &_listLoads[distributionLoad], _listLoads[distributionLoad].next(),
        [this](BuildingPartList answer) {
            generalDistributions.set(
                withPlaceholder(placeholder(&Purpose::purposeName, generalDistributionPlaceholder()),
                                std::move(answer.buildingPart)));
            selectedGeneralDistribution.set(generalDistributions().front());
        });
}

void DashboardController::getBuildingStructure(qint64 buildingId)
{
    if (buildingId == 0)
        return;
    auto repository = _repository;
    // A single record that is replaced whole, without a placeholder or a selection.
    request<BuildingStructure>(
        this, QStringLiteral("the building structure"),
        [repository, buildingId] { return repository->getBuildingStructure(buildingId, 1); },
        &_listLoads[structureLoad], _listLoads[structureLoad].next(),
        [this](BuildingStructure answer) { buildingStructure.set(share(std::move(answer))); });
}

void DashboardController::getProperties(qint64 buildingId)
{
    if (buildingId == 0)
        return;
    auto repository = _repository;
    // next() gives this load a new ticket: when building 7 and then 9 is chosen, the answer for 7
    // carries the older ticket and can be told apart if it arrives last. The other list loaders
    // follow the same pattern.
    request<ProperyInformation>(
        this, QStringLiteral("the properties"),
        [repository, buildingId] { return repository->getProperyInformation(buildingId); },
        &_listLoads[propertyLoad], _listLoads[propertyLoad].next(),
        [this](ProperyInformation answer) {
            properties.set(
                withPlaceholder(placeholder(&Property::propertyName, placeholderName(SpaceType::property)),
                                std::move(answer.properties)));
            // Selecting the placeholder runs onProperty, which with id 0 clears the lower levels
            // again and stops there; towers are requested only once a real property is selected.
            selectedProperty.set(properties().front());
        });
}

void DashboardController::getTowers(qint64 buildingId, qint64 propertyId)
{
    if (propertyId == 0)
        return;
    auto repository = _repository;
    request<TowerInformation>(
        this, QStringLiteral("the towers"),
        [repository, buildingId, propertyId] {
            return repository->getTowerInformation(buildingId, propertyId);
        },
        &_listLoads[towerLoad], _listLoads[towerLoad].next(),
        [this](TowerInformation answer) {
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
        this, QStringLiteral("the floors"),
        [repository, buildingId, towerId, propertyId] {
            return repository->getFloorInformation(buildingId, towerId, propertyId);
        },
        &_listLoads[floorLoad], _listLoads[floorLoad].next(),
        [this](FloorInformation answer) {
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
        this, QStringLiteral("the rooms"),
        [repository, buildingId, towerId, floorId, propertyId] {
            return repository->getRoomInformation(buildingId, towerId, floorId, propertyId);
        },
        &_listLoads[roomLoad], _listLoads[roomLoad].next(),
        [this](RoomInformation answer) {
            rooms.set(withPlaceholder(placeholder(&Room::roomName, placeholderName(SpaceType::room)),
                                      std::move(answer.rooms)));
            // The room is the last level: its selection's worker only clears the devices and
            // requests nothing.
            selectedRoom.set(rooms().front());
        });
}

// Devices --------------------------------------------------------------------

void DashboardController::onDetail()
{
    // The deepest chosen level wins: with room 0, floor 12 and tower 3 the devices of space 12 are
    // requested. With nothing chosen the method does nothing.
    if (selectedRoom()->roomId != 0) {
        // Cleared first because answers are appended: asking twice for the same 5 devices must
        // show 5, not 10.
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
    // The same request serves rooms, floors and towers, whose ids onDetail passes as space ids.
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
    // Like the part, copied now, so a selection changed later does not alter the request under
    // way. With a placeholder selected the value sent is 0.
    const qint64 distribution = selectedGeneralDistribution()->purposeId;
    request<SpaceDevice>(
        this, std::move(what),
        [repository = _repository, fetch = std::move(fetch), part, distribution] {
            return fetch(*repository, part, distribution);
        },
        &_listLoads[deviceLoad], _listLoads[deviceLoad].next(),
        [this](SpaceDevice answer) { addDevices(answer); });
}

void DashboardController::addDevices(const SpaceDevice &answer)
{
    devices.modify([&answer](std::vector<Device> &list) {
        list.insert(list.end(), answer.devices.begin(), answer.devices.end());
    });
    // One answer makes one group entry: 3 devices add three records to devices and a single
    // DeviceGroup here. An empty answer adds none, so the groups gain no empty entry.
    if (!answer.devices.empty())
        deviceGroups.modify([&answer](std::vector<std::shared_ptr<const DeviceGroup>> &groups) {
            groups.push_back(
                std::make_shared<const DeviceGroup>(SpaceDevice::groupDevicesByType(answer.devices)));
        });
}

std::optional<QColor> DashboardController::getColor(SpaceType level) const
{
    // Every level keeps the theme's colour; the panel asks per level so that
    // a level may stand out once it is chosen.
    Q_UNUSED(level);
    return std::nullopt;
}

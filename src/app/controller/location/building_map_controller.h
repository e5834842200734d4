#pragma once

// The building map: loads the user's countries, cities and buildings (those
// with coordinates), shows one level of markers at a time (all countries; a
// country's cities; a city's buildings), fits the camera to each level, opens
// a building's information dialog from its info window, serves the building
// search and cycles the map type. It also forwards the information dialogs'
// requests to the building repository.
//
// The map view reaches it through mapCreated(); every marker, camera and
// dialog operation waits for that first. Delays (camera fits after 1 s, info
// window passes after 1.2 s or 2.4 s) go through an injectable scheduler.
// Dialogs are the screen's: the controller only signals that one is wanted
// (buildingInfoRequested, buildingChoiceRequested).
//
// Failures: a failed load shows its message in `loadError` (retry with
// loadJson); a coordinate text that is no number stops the marker or camera
// operation that meets it ("Invalid double"); an info window that cannot be
// shown is skipped.

#include "app/controller/base_controller.h"
#include "app/core/observable.h"
#include "app/data/model/location/building_list.h"
#include "app/data/model/location/building_structure.h"
#include "platform/map_view.h"

#include <functional>
#include <memory>
#include <optional>

class BuildingMapRepository;

namespace marker {

// The PNG icons of countries (red), cities (green) and buildings (yellow):
// a circle outline of radius 28 around a filled circle of radius 14, 60 × 60.
extern QByteArray red;
extern QByteArray green;
extern QByteArray yellow;
void initialize();

} // namespace marker

class BuildingMapController : public BaseController {
    Q_OBJECT
public:
    using Schedule = std::function<void(int ms, QObject *context, std::function<void()> task)>;

    explicit BuildingMapController(std::shared_ptr<BuildingMapRepository> repository, Schedule schedule = {});

    void onInit() override;
    void onClose() override;

    QCoro::Task<> asyncOp();
    // Loads the list; never throws (a failure fills loadError).
    QCoro::Task<> loadJson();

    // The map view exists: the country level and its camera fit.
    void mapCreated(std::shared_ptr<platform::MapViewController> map);
    // The level buttons.
    void showCountries();
    void showCities();
    void showBuildings();

    QCoro::Task<> createCountryMarkers();
    QCoro::Task<> createCityMarkers(std::optional<Country> country = {});
    QCoro::Task<> createBuildingMarkers(std::optional<Country> country = {}, std::optional<City> city = {},
                                        std::optional<Building> building = {});
    QCoro::Task<> autoCountrySetup();
    QCoro::Task<> autoCitySetup(std::optional<Country> country = {});
    QCoro::Task<> autoBuildingSetup(std::optional<Country> country = {}, std::optional<City> city = {},
                                    std::optional<Building> building = {});

    // The search text's matches (a lower-case substring of the name) to
    // choose from: buildingChoiceRequested once the map is ready.
    QCoro::Task<> performSearch();
    // The building chosen among the search's matches: its level and marker.
    void selectBuilding(const Building &building);
    // The first building named exactly like the search text.
    void performAutoSelection();
    void showBuilding(const Building &building);
    // An info window's tap on a country or a city: the level below it.
    void openCountry(Country country);
    void openCity(std::optional<Country> country, City city);

    QString getMapTypeName() const;
    void onMapTypeButtonPressed();

    // The information dialogs' requests.
    QCoro::Task<BuildingInformation> getBuildingInformation(qint64 buildingId);
    QCoro::Task<BuildingStructure> getBuildingStructure(qint64 buildingId);
    QCoro::Task<TowerInformation> getTowerInformation(qint64 buildingId);
    QCoro::Task<FloorInformation> getFloorInformation(qint64 buildingId, qint64 towerId);
    QCoro::Task<RoomInformation> getRoomInformation(qint64 buildingId, qint64 towerId, qint64 floorId);
    QCoro::Task<SpaceDevice> getSpaceDeviceList(qint64 id, int mode);
    QCoro::Task<Device> getSpaceDevice(qint64 dpId);

    // The position a marker of these coordinates takes: latitude clamped to
    // ±90, longitude wrapped into [-180, 180). Throws std::invalid_argument
    // ("Invalid double") for a text that is no number.
    static platform::LatLng position(const QString &latitude, const QString &longitude);

    std::shared_ptr<platform::MapViewController> map() const { return _map; }

    QList<platform::MapMarker> markers;
    QString searchText;
    std::vector<Country> countries;
    std::vector<City> cities;
    std::vector<Building> buildings;
    core::Observable<bool> isLoaded{false};
    core::Observable<platform::MapType> mapType{platform::MapType::satellite};
    // The failed load's message; empty while none failed.
    core::Observable<QString> loadError;

signals:
    void mapReady();
    // A building's information dialog is wanted (its info window was tapped).
    void buildingInfoRequested(const Building &building);
    // The user is to choose among the search's matches (never empty).
    void buildingChoiceRequested(const std::vector<Building> &matches);
    // The screen rebuilds (markers or a level changed).
    void updated();

private:
    QCoro::Task<bool> waitForMap();
    std::vector<City> citiesOf(const std::optional<Country> &country) const;
    std::vector<Building> buildingsOf(const std::optional<Country> &country, const std::optional<City> &city,
                                      const std::optional<Building> &building) const;
    void scheduleInfoPass(int ms, std::function<QStringList()> ids);
    void fitCamera(std::function<std::vector<platform::LatLng>()> items, double padding, double zoom);
    void update() { emit updated(); }

    std::shared_ptr<BuildingMapRepository> _repository;
    Schedule _schedule;
    std::shared_ptr<platform::MapViewController> _map;
};

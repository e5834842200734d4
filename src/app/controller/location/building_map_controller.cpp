/*
 * Derives what the map shows from three lists that loadJson fills. A level change empties the
 * markers, then starts one coroutine that refills them and one that fits the camera; both wait for
 * the map and read the lists through the same filters. Camera fits and info windows run later
 * through the scheduler and compute their input afresh when they fire. mapCreated stores the map
 * and releases whatever waits for it.
 */
#include "app/controller/location/building_map_controller.h"

#include "app/controller/load_status.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/helpers/country_coordinates.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

Q_LOGGING_CATEGORY(lcMap, "brevalo.location.map")

QByteArray markerIcon(QColor colour)
{
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the area around the circles has to be cleared first.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is saved, so the drawing is complete
        // by then.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        // Radius 28 plus half of the 2-pixel pen reaches 29 pixels from the centre at 30, which
        // leaves the outline uncut inside the 60-pixel image.
        painter.drawEllipse(QPointF(30, 30), 28, 28);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(30, 30), 14, 14);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Reads the text by the C locale whatever the user's settings are: " 12.5 " gives 12.5, while
// "12,5" throws.
double parseCoordinate(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw std::invalid_argument("Invalid double");
    return value;
}

// Builds ids such as "city-0". The index is the item's place in the filtered list, and levelIds
// relies on the same numbering to find the markers again.
QString markerId(const char *level, size_t index)
{
    return QStringLiteral("%1-%2").arg(QLatin1String(level)).arg(index);
}

QStringList levelIds(const char *level, size_t count)
{
    QStringList ids;
    for (size_t i = 0; i < count; ++i)
        ids << markerId(level, i);
    return ids;
}

// A building sent without coordinates stands at "0", "0"; it is left off the map.
bool hasCoordinates(const QString &latitude, const QString &longitude, bool zeroIsMissing)
{
    if (latitude.isEmpty() || longitude.isEmpty())
        return false;
    // Both texts must be exactly "0" to count as missing: a building at "0", "32.5" lies on the
    // equator and stays.
    return !(zeroIsMissing && latitude == QLatin1String("0") && longitude == QLatin1String("0"));
}

} // namespace

// The icons are empty until marker::initialize runs, which loadJson does before it sets isLoaded.
QByteArray marker::red;
QByteArray marker::green;
QByteArray marker::yellow;

void marker::initialize()
{
    // The colour's first byte is its alpha, so FF makes the icon opaque.
    red = markerIcon(QColor::fromRgba(0xFFF44336));
    green = markerIcon(QColor::fromRgba(0xFF4CAF50));
    yellow = markerIcon(QColor::fromRgba(0xFFFFEB3B));
}

BuildingMapController::BuildingMapController(std::shared_ptr<BuildingMapRepository> repository,
                                             Schedule schedule)
    : _repository(std::move(repository)), _schedule(std::move(schedule))
{
    if (!_schedule) {
        // QTimer drops the task when the context object is destroyed before the time is up. An
        // injected schedule has to honour the context in the same way, since the tasks use the
        // controller through a plain this.
        _schedule = [](int ms, QObject *context, std::function<void()> task) {
            QTimer::singleShot(ms, context, std::move(task));
        };
    }
}

void BuildingMapController::onInit()
{
    // The task is not awaited: it runs on by itself, and loadJson turns a failure into loadError.
    asyncOp();
}

void BuildingMapController::onClose()
{
    if (_map)
        _map->dispose();
}

QCoro::Task<> BuildingMapController::asyncOp()
{
    co_await loadJson();
}

QCoro::Task<> BuildingMapController::loadJson()
{
    // The controller may be deleted while the request is under way, so self is tested before a
    // member is touched again.
    QPointer self(this);
    loadError.set(QString());
    try {
        BuildingListData data = co_await _repository->getBuildingMapList();
        if (!self)
            co_return;
        // The old lists are emptied after the answer has arrived, so a failed reload leaves the
        // previous ones in place.
        countries.clear();
        cities.clear();
        buildings.clear();
        for (Country &country : data.countries)
            if (hasCoordinates(country.latitude, country.longitude, false))
                countries.push_back(std::move(country));
        for (City &city : data.cities)
            if (hasCoordinates(city.latitude, city.longitude, false))
                cities.push_back(std::move(city));
        for (Building &building : data.buildings)
            if (hasCoordinates(building.latitude, building.longitude, true))
                buildings.push_back(std::move(building));
        // The icons exist before the map view that shows them.
        marker::initialize();
        isLoaded.set(true);
    } catch (const std::exception &error) {
        qCWarning(lcMap) << "Building list failed:" << error.what();
        // Logging needs no member, but loadError does, and the failure may arrive after the
        // controller is gone.
        if (self)
            loadError.set(load_status::messageOf(error));
    }
}

platform::LatLng BuildingMapController::position(const QString &latitude, const QString &longitude)
{
    const double lat = std::clamp(parseCoordinate(latitude), -90.0, 90.0);
    double lng = parseCoordinate(longitude);
    // fmod keeps the sign of its first operand, so 360 is added and the remainder taken again. For
    // 190: 370 becomes 10, then 370, then 10, giving -170. For -190: -10 becomes 350 and stays
    // 350, giving 170. Exactly 180 becomes -180.
    if (lng < -180.0 || lng >= 180.0)
        lng = std::fmod(std::fmod(lng + 180.0, 360.0) + 360.0, 360.0) - 180.0;
    return {lat, lng};
}

QCoro::Task<bool> BuildingMapController::waitForMap()
{
    if (_map)
        co_return true;
    QPointer self(this);
    co_await qCoro(this, &BuildingMapController::mapReady);
    // self is tested first, because _map can be read only while the controller exists.
    co_return self &&_map;
}

void BuildingMapController::mapCreated(std::shared_ptr<platform::MapViewController> map)
{
    // The map is stored before the signal goes out, since the coroutines resumed by it read _map.
    _map = std::move(map);
    emit mapReady();
    showCountries();
}

void BuildingMapController::showCountries()
{
    markers.clear();
    // Once the map is there, neither coroutine suspends, so the marker list is already filled when
    // update() tells the screen to rebuild.
    createCountryMarkers();
    autoCountrySetup();
    update();
}

void BuildingMapController::showCities()
{
    markers.clear();
    autoCitySetup();
    createCityMarkers();
    update();
}

void BuildingMapController::showBuildings()
{
    markers.clear();
    autoBuildingSetup();
    createBuildingMarkers();
    update();
}

// Matches by country name; without a country it returns all the cities. The result is a copy, so
// callers may keep it while the lists change.
std::vector<City> BuildingMapController::citiesOf(const std::optional<Country> &country) const
{
    std::vector<City> shown;
    for (const City &city : cities)
        if (!country || city.countryName == country->countryName)
            shown.push_back(city);
    return shown;
}

// The filters given must all match, and an absent one lets everything through. A country alone
// gives its buildings in all cities, and selectBuilding passes just a building, so that the id
// alone decides.
std::vector<Building> BuildingMapController::buildingsOf(const std::optional<Country> &country,
                                                         const std::optional<City> &city,
                                                         const std::optional<Building> &building) const
{
    std::vector<Building> shown;
    for (const Building &item : buildings) {
        if (country && item.countryName != country->countryName)
            continue;
        if (city && item.cityName != city->cityName)
            continue;
        if (building && item.buildingId != building->buildingId)
            continue;
        shown.push_back(item);
    }
    return shown;
}

void BuildingMapController::scheduleInfoPass(int ms, std::function<QStringList()> ids)
{
    // ids is called when the timer fires, so the pass follows the lists as they are then, not as
    // they were when it was scheduled.
    _schedule(ms, this, [this, ids] {
        if (!_map)
            return;
        for (const QString &id : ids()) {
            // Each id has its own try, so one window that cannot be shown does not stop the rest.
            try {
                _map->showInfoWindow(id);
            } catch (const std::exception &) {
                // A marker of a level no longer shown.
            }
        }
    });
}

QCoro::Task<> BuildingMapController::createCountryMarkers()
{
    if (!co_await waitForMap())
        co_return;
    try {
        for (size_t i = 0; i < countries.size(); ++i) {
            const Country country = countries[i];
            // The position is computed before the marker is appended: a bad coordinate ends the
            // loop here, and the markers already added stay.
            const platform::LatLng where = position(country.latitude, country.longitude);
            // Counts the cities kept by loadJson, so those without coordinates are left out,
            // whereas the number of buildings comes from the country's own record.
            const auto cityCount = std::count_if(cities.begin(), cities.end(), [&](const City &city) {
                return city.countryName == country.countryName;
            });
            markers.append(
                {markerId("country", i), where, marker::red, country.countryName.toUpper(),
                 QStringLiteral("Cities: %1 \nBuildings: %2").arg(cityCount).arg(country.buildingCount),
                 [this, country] { openCountry(Country(country)); }});
            // The pass is scheduled inside the loop, so the markers made before a bad coordinate
            // still get theirs. Its 1200 ms are longer than the 1000 ms of fitCamera, which lets
            // the camera move start first.
            scheduleInfoPass(1200, [this] { return levelIds("country", countries.size()); });
        }
    } catch (const std::exception &error) {
        qCWarning(lcMap) << "Country markers stopped:" << error.what();
    }
}

QCoro::Task<> BuildingMapController::createCityMarkers(std::optional<Country> country)
{
    if (!co_await waitForMap())
        co_return;
    // The list is taken after the wait, so it includes what was loaded while the map was still
    // missing.
    const std::vector<City> shown = citiesOf(country);
    try {
        for (size_t i = 0; i < shown.size(); ++i) {
            const City city = shown[i];
            // The tap hands on the country this level was opened with. Coming from showCities it
            // is empty, and the buildings are then filtered by the city's name alone.
            markers.append({markerId("city", i), position(city.latitude, city.longitude), marker::green,
                            (city.cityName + QStringLiteral(", ") + city.countryName).toUpper(),
                            QStringLiteral("Buildings: %1").arg(city.buildingCount), [this, city, country] {
                                openCity(std::optional<Country>(country), City(city));
                            }});
            // The pass must use the same filter as the loop, because the ids count places in the
            // filtered list: a country with 4 cities has "city-0" to "city-3".
            scheduleInfoPass(1200, [this, country] { return levelIds("city", citiesOf(country).size()); });
        }
    } catch (const std::exception &error) {
        qCWarning(lcMap) << "City markers stopped:" << error.what();
    }
}

QCoro::Task<> BuildingMapController::createBuildingMarkers(std::optional<Country> country,
                                                           std::optional<City> city,
                                                           std::optional<Building> building)
{
    if (!co_await waitForMap())
        co_return;
    const std::vector<Building> shown = buildingsOf(country, city, building);
    try {
        // The index counts within the filtered buildings, so a single chosen building gets the id
        // "building-0" wherever it stands in the full list.
        for (size_t i = 0; i < shown.size(); ++i) {
            const Building item = shown[i];
            markers.append({markerId("building", i), position(item.latitude, item.longitude), marker::yellow,
                            (item.buildingName + QStringLiteral(", ") + item.cityName).toUpper(), QString(),
                            [this, item] { showBuilding(Building(item)); }});
            // The three filters are captured by value, because this coroutine has ended by the
            // time the pass runs.
            scheduleInfoPass(2400, [this, country, city, building] {
                return levelIds("building", buildingsOf(country, city, building).size());
            });
        }
    } catch (const std::exception &error) {
        qCWarning(lcMap) << "Building markers stopped:" << error.what();
    }
}

// Moves the camera to the points that items yields when the timer fires. The padding serves for
// several points, the zoom for a single one.
void BuildingMapController::fitCamera(std::function<std::vector<platform::LatLng>()> items, double padding,
                                      double zoom)
{
    _schedule(1000, this, [this, items, padding, zoom] {
        if (!_map)
            return;
        std::vector<platform::LatLng> points;
        try {
            points = items();
        } catch (const std::exception &error) {
            qCWarning(lcMap) << "Camera stays:" << error.what();
            return;
        }
        // One point spans no area to fit, so the camera goes to it at the given zoom.
        if (points.size() == 1) {
            _map->animateTo(points.front(), zoom);
            return;
        }
        // Without points the corners below would stay infinite, so the camera is left where it is.
        if (points.empty())
            return;
        // The corners start at opposite infinities so that the first point replaces both. Points
        // (10, 20) and (-5, 40) give the south-west (-5, 20) and the north-east (10, 40).
        platform::LatLng southWest{std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::infinity()};
        platform::LatLng northEast{-std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity()};
        for (const platform::LatLng &point : points) {
            southWest = {std::min(southWest.latitude, point.latitude),
                         std::min(southWest.longitude, point.longitude)};
            northEast = {std::max(northEast.latitude, point.latitude),
                         std::max(northEast.longitude, point.longitude)};
        }
        _map->animateToBounds(southWest, northEast, padding);
    });
}

// Throws at the first coordinate that is no number. The camera setups use this twice: at once as a
// check whose result is dropped, and again when the fit runs.
template <class Item> std::vector<platform::LatLng> positionsOf(const std::vector<Item> &items)
{
    std::vector<platform::LatLng> points;
    for (const Item &item : items)
        points.push_back(BuildingMapController::position(item.latitude, item.longitude));
    return points;
}

QCoro::Task<> BuildingMapController::autoCountrySetup()
{
    if (!co_await waitForMap())
        co_return;
    try {
        positionsOf(countries); // a text that is no number stops here: the camera stays
    } catch (const std::exception &error) {
        qCWarning(lcMap) << "Camera stays:" << error.what();
        co_return;
    }
    fitCamera([this] { return positionsOf(countries); }, 120, 5);
}

QCoro::Task<> BuildingMapController::autoCitySetup(std::optional<Country> country)
{
    if (!co_await waitForMap())
        co_return;
    try {
        positionsOf(citiesOf(country));
    } catch (const std::exception &error) {
        qCWarning(lcMap) << "Camera stays:" << error.what();
        co_return;
    }
    // The country is copied into the task, since the fit runs after this coroutine has finished.
    fitCamera([this, country] { return positionsOf(citiesOf(country)); }, 110, 5);
}

QCoro::Task<> BuildingMapController::autoBuildingSetup(std::optional<Country> country,
                                                       std::optional<City> city,
                                                       std::optional<Building> building)
{
    if (!co_await waitForMap())
        co_return;
    try {
        positionsOf(buildingsOf(country, city, building));
    } catch (const std::exception &error) {
        qCWarning(lcMap) << "Camera stays:" << error.what();
        co_return;
    }
    // A building chosen by selectBuilding is a single point and gets zoom 17; a city's several
    // buildings are framed with a padding of 100.
    fitCamera([this, country, city, building] { return positionsOf(buildingsOf(country, city, building)); },
              100, 17);
}

// A tap's action is a marker's: copies first, since emptying the markers
// destroys the action that runs.
void BuildingMapController::openCountry(Country country)
{
    markers.clear();
    // Markers and camera get the same country, so the view fits just the cities that are shown.
    createCityMarkers(country);
    autoCitySetup(country);
    update();
}

void BuildingMapController::openCity(std::optional<Country> country, City city)
{
    markers.clear();
    // Both calls need the city together with its country, because a city is matched by name and
    // two countries may share one.
    autoBuildingSetup(country, city);
    createBuildingMarkers(country, city);
    update();
}

void BuildingMapController::showBuilding(const Building &building)
{
    emit buildingInfoRequested(building);
}

QCoro::Task<> BuildingMapController::performSearch()
{
    // The names are lowered as well, so case does not matter. An empty text is contained in every
    // name and offers all the buildings.
    const QString text = searchText.toLower();
    std::vector<Building> matches;
    for (const Building &building : buildings)
        if (building.buildingName.toLower().contains(text))
            matches.push_back(building);
    // A search without matches ends without a signal, which keeps the promise that the choice is
    // not empty.
    if (matches.empty())
        co_return;
    QPointer self(this);
    if (!co_await waitForMap() || !self)
        co_return;
    emit buildingChoiceRequested(matches);
}

void BuildingMapController::selectBuilding(const Building &building)
{
    // The full name is left in the search text, where performAutoSelection can match it exactly.
    searchText = building.buildingName;
    markers.clear();
    autoBuildingSetup({}, {}, building);
    createBuildingMarkers({}, {}, building);
    update();
}

void BuildingMapController::performAutoSelection()
{
    if (searchText.isEmpty())
        return;
    for (const Building &building : buildings) {
        // The comparison is exact, unlike performSearch: "tower a" finds "Tower A" there but not
        // here. When names repeat, the first building in the list wins.
        if (building.buildingName == searchText) {
            markers.clear();
            autoBuildingSetup({}, {}, building);
            createBuildingMarkers({}, {}, building);
            update();
            return;
        }
    }
}

QString BuildingMapController::getMapTypeName() const
{
    switch (mapType()) {
    case platform::MapType::normal:
        return QStringLiteral("Normal");
    case platform::MapType::satellite:
        return QStringLiteral("Satellite");
    case platform::MapType::terrain:
        return QStringLiteral("Terrain");
    case platform::MapType::hybrid:
        return QStringLiteral("Hybrid");
    // This type has no name to show and falls through to the empty string.
    case platform::MapType::none:
        break;
    }
    return {};
}

void BuildingMapController::onMapTypeButtonPressed()
{
    using platform::MapType;
    // The order is normal, satellite, hybrid, terrain and back to normal. The map starts as
    // satellite, so the first press gives hybrid; the default branch takes both terrain and none
    // to normal.
    switch (mapType()) {
    case MapType::normal:
        mapType.set(MapType::satellite);
        break;
    case MapType::satellite:
        mapType.set(MapType::hybrid);
        break;
    case MapType::hybrid:
        mapType.set(MapType::terrain);
        break;
    default:
        mapType.set(MapType::normal);
        break;
    }
}

// This and the requests below return the repository's task as it is, so a failure reaches the
// caller and does not touch loadError.
QCoro::Task<BuildingInformation> BuildingMapController::getBuildingInformation(qint64 buildingId)
{
    return _repository->getBuildingMapInfo(buildingId);
}

QCoro::Task<BuildingStructure> BuildingMapController::getBuildingStructure(qint64 buildingId)
{
    return _repository->getBuildingStructure(buildingId);
}

QCoro::Task<TowerInformation> BuildingMapController::getTowerInformation(qint64 buildingId)
{
    return _repository->getTowerInformation(buildingId);
}

QCoro::Task<FloorInformation> BuildingMapController::getFloorInformation(qint64 buildingId, qint64 towerId)
{
    return _repository->getFloorInformation(buildingId, towerId);
}

QCoro::Task<RoomInformation> BuildingMapController::getRoomInformation(qint64 buildingId, qint64 towerId,
                                                                       qint64 floorId)
{
    return _repository->getRoomInformation(buildingId, towerId, floorId);
}

QCoro::Task<SpaceDevice> BuildingMapController::getSpaceDeviceList(qint64 id, int mode)
{
    return _repository->getSpaceDeviceList(id, mode);
}

QCoro::Task<Device> BuildingMapController::getSpaceDevice(qint64 dpId)
{
    return _repository->getSpaceDevice(dpId);
}

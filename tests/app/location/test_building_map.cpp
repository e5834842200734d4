// The building map against the local operations server with a recording map
// view and delays that run at once: levels of markers, camera fits, search,
// map types, failures; the page on the desktop; the information dialogs.

#include "app/controller/location/building_map_controller.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/data/session_fixture.h"
#include "app/l10n/localization_scope.h"
#include "app/navigation/navigator.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/theme/settings_store.h"
#include "app/ui/view/location/building_info_dialogs.h"
#include "app/ui/view/location/building_map_view.h"
#include "platform/map_view.h"
#include "platform/platform.h"
#include "support/screenshot.h"
#include "support/waits.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

namespace {

struct MapEnv {
    explicit MapEnv(testsupport::OpsFixture &ops) : ops(ops)
    {
        session.pointAt(ops);
        session.prefs->set(pref_keys::login, true);
        session.prefs->set(pref_keys::userId, 9);
        session.setToken(QStringLiteral("tok"));
        BaseController::setSignInNavigation([this] { ++signIns; });
        ops.server.clearOverrides();
        ops.server.clearRequests();
        repository = std::make_shared<BuildingMapRepository>(
            std::make_shared<BuildingMapService>(std::make_shared<MyApiClient>(), session.prefs));
        core::Registry::lazyPut<BuildingMapController>([this] {
            auto controller = core::makeShared<BuildingMapController>(
                repository, [this](int ms, QObject *, std::function<void()> task) {
                    delays << ms;
                    task();
                });
            controller->onInit();
            return controller;
        });
        stack.resize(1000, 700);
        navigator = std::make_shared<navigation::Navigator>(&stack);
        core::Registry::replace<navigation::Navigator>(navigator);
        map->markerIds = [this] {
            QStringList ids;
            for (const auto &marker : controller().markers)
                ids << marker.id;
            return ids;
        };
    }
    ~MapEnv()
    {
        navigator->closeDialogs();
        core::Registry::unregister<navigation::Navigator>();
    }

    BuildingMapController &controller() { return core::Registry::find<BuildingMapController>(); }
    BuildingMapController &loaded()
    {
        auto &map = controller();
        testsupport::waitOrFail([&] { return map.isLoaded() || !map.loadError().isEmpty(); }, 10000);
        return map;
    }
    QStringList titles()
    {
        QStringList shown;
        for (const auto &marker : controller().markers)
            shown << marker.title;
        return shown;
    }
    const platform::MapMarker *marker(const QString &title)
    {
        for (const auto &marker : controller().markers)
            if (marker.title == title)
                return &marker;
        return nullptr;
    }

    testsupport::OpsFixture &ops;
    testsession::SessionFixture session;
    std::shared_ptr<BuildingMapRepository> repository;
    std::shared_ptr<platform::FakeMapViewController> map =
        std::make_shared<platform::FakeMapViewController>();
    QList<int> delays;
    QStackedWidget stack;
    std::shared_ptr<navigation::Navigator> navigator;
    int signIns = 0;
};

ops::Reply countries(const QByteArray &list)
{
    return ops::Reply::json(R"({"buildings":[],"cities":[],"countries":)" + list + "}");
}

} // namespace

class TestBuildingMap : public QObject {
    Q_OBJECT
    testsupport::OpsFixture _ops;

private slots:
    // The texts read here are the English ones, whatever language the machine runs in.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void cleanup() { platform::forceMobile(std::nullopt); }

    void loadsWhatHasCoordinatesAndShowsCountries()
    {
        MapEnv env(_ops);
        auto &map = env.loaded();
        QVERIFY(map.isLoaded());
        QCOMPARE(_ops.server.requests().first().rawQuery, QByteArray("report=0"));
        QCOMPARE(map.countries.size(), size_t(4));
        QCOMPARE(map.cities.size(), size_t(6));
        // The site office without a position stays off the map.
        QCOMPARE(map.buildings.size(), size_t(10));
        QVERIFY(!marker::red.isEmpty() && !marker::yellow.isEmpty());

        map.mapCreated(env.map);
        QCOMPARE(env.titles(),
                 (QStringList{"UNITED ARAB EMIRATES", "UNITED KINGDOM", "GERMANY", "SINGAPORE"}));
        QStringList ids;
        for (const auto &marker : map.markers)
            ids << marker.id;
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 4);
        QCOMPARE(env.marker(QStringLiteral("UNITED ARAB EMIRATES"))->snippet,
                 QStringLiteral("Cities: 2 \nBuildings: 4"));
        QCOMPARE(env.map->calls.filter(QStringLiteral("bounds")).size(), 1);
        QVERIFY(
            env.map->calls.filter(QStringLiteral("bounds")).first().endsWith(QLatin1String("padding 120")));
        QVERIFY(env.delays.contains(1200));
        QVERIFY(env.map->calls.contains(QStringLiteral("info country-0")));
    }

    void drillsFromCountryToCityToBuilding()
    {
        MapEnv env(_ops);
        auto &map = env.loaded();
        map.mapCreated(env.map);
        env.map->calls.clear();
        env.marker(QStringLiteral("UNITED KINGDOM"))->onInfoTap();
        QCOMPARE(env.titles(), (QStringList{"LONDON, UNITED KINGDOM", "MANCHESTER, UNITED KINGDOM"}));
        QVERIFY(
            env.map->calls.filter(QStringLiteral("bounds")).first().endsWith(QLatin1String("padding 110")));
        env.map->calls.clear();
        env.marker(QStringLiteral("MANCHESTER, UNITED KINGDOM"))->onInfoTap();
        QCOMPARE(env.titles(), QStringList{"NORTH PIER WAREHOUSE, MANCHESTER"});
        QVERIFY(env.map->calls.filter(QStringLiteral("to ")).first().endsWith(QLatin1String("zoom 17")));
        QVERIFY(env.delays.contains(2400));
        QList<Building> shown;
        connect(&map, &BuildingMapController::buildingInfoRequested, &map,
                [&](const Building &building) { shown << building; });
        env.marker(QStringLiteral("NORTH PIER WAREHOUSE, MANCHESTER"))->onInfoTap();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().buildingName, QStringLiteral("North Pier Warehouse"));
        QCOMPARE(env.titles().size(), 1);
    }

    void cameraFits_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("one country") << QByteArray(
                                            R"([{"country_name":"A","latitude":"10","longitude":"20"}])")
                                     << QStringList{"to 10,20 zoom 5"};
        QTest::newRow("two countries")
            << QByteArray(R"([{"country_name":"A","latitude":"10","longitude":"20"},
                              {"country_name":"B","latitude":"-5","longitude":"190"}])")
            << QStringList{"bounds -5,-170 10,20 padding 120"};
        QTest::newRow("none") << QByteArray("[]") << QStringList{};
        QTest::newRow("no number") << QByteArray(
                                          R"([{"country_name":"A","latitude":"north","longitude":"20"}])")
                                   << QStringList{};
    }
    void cameraFits()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, calls);
        MapEnv env(_ops);
        _ops.server.setReply("GET", "/list-buildings-map", countries(list));
        auto &map = env.loaded();
        map.mapCreated(env.map);
        QStringList camera = env.map->calls.filter(QRegularExpression(QStringLiteral("^(to|bounds)")));
        QCOMPARE(camera, calls);
    }

    void positionsAreClampedAndWrapped()
    {
        QCOMPARE(BuildingMapController::position(QStringLiteral("95"), QStringLiteral("190")),
                 (platform::LatLng{90, -170}));
        QCOMPARE(BuildingMapController::position(QStringLiteral("-91"), QStringLiteral("-180")),
                 (platform::LatLng{-90, -180}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 BuildingMapController::position(QStringLiteral("x"), QStringLiteral("1")));
    }

    void levelButtonsShowEveryItemOfTheirLevel()
    {
        MapEnv env(_ops);
        auto &map = env.loaded();
        map.mapCreated(env.map);
        map.showBuildings();
        QCOMPARE(env.titles().size(), 10);
        map.showCities();
        QCOMPARE(env.titles().size(), 6);
        map.showCountries();
        QCOMPARE(env.titles().size(), 4);
    }

    void searchChoosesAmongMatches()
    {
        MapEnv env(_ops);
        auto &map = env.loaded();
        map.mapCreated(env.map);
        QList<QStringList> offered;
        connect(&map, &BuildingMapController::buildingChoiceRequested, &map,
                [&](const std::vector<Building> &matches) {
                    QStringList names;
                    for (const Building &building : matches)
                        names << building.buildingName;
                    offered << names;
                    map.selectBuilding(matches.front());
                });
        map.searchText = QStringLiteral("o");
        QCoro::waitFor(map.performSearch());
        QCOMPARE(offered.size(), 1);
        QVERIFY(offered.first().contains(QStringLiteral("Harbourview Tower")));
        QCOMPARE(map.searchText, offered.first().first());
        QCOMPARE(env.titles().size(), 1);
        // Submitting a name in other case selects nothing.
        map.showCountries();
        map.searchText = QStringLiteral("thames wharf");
        map.performAutoSelection();
        QCOMPARE(env.titles().size(), 4);
        map.searchText = QStringLiteral("Thames Wharf");
        map.performAutoSelection();
        QCOMPARE(env.titles(), QStringList{"THAMES WHARF, LONDON"});
    }

    void mapTypesCycle()
    {
        MapEnv env(_ops);
        auto &map = env.controller();
        QStringList names;
        for (int i = 0; i < 4; ++i) {
            map.onMapTypeButtonPressed();
            names << map.getMapTypeName();
        }
        QCOMPARE(names, (QStringList{"Hybrid", "Terrain", "Normal", "Satellite"}));
    }

    void failedLoadShowsItsMessageAndRetries()
    {
        MapEnv env(_ops);
        _ops.server.setReply("GET", "/list-buildings-map", ops::Reply::json("{}", 500));
        auto &map = env.loaded();
        QVERIFY(!map.isLoaded());
        QVERIFY(!map.loadError().isEmpty());
        _ops.server.clearOverrides();
        QCoro::waitFor(map.loadJson());
        QVERIFY(map.isLoaded());
        QVERIFY(map.loadError().isEmpty());
    }

    void desktopPageShowsItsTextLine()
    {
        MapEnv env(_ops);
        auto *page = new BuildingMapPage;
        env.navigator->replaceAll(page);
        QCOMPARE(page->view()->textLine()->text(),
                 QStringLiteral("Map view only supports in mobile version for now."));
        QVERIFY(!page->view()->mapArea());
        QTRY_VERIFY(env.controller().isLoaded());
        QPointer<BuildingMapController> controller = &env.controller();
        env.navigator->replaceAll(new QWidget);
        QTRY_VERIFY(!core::Registry::isPrepared<BuildingMapController>());
    }

    void dialogsWalkDownToOneDevice()
    {
        MapEnv env(_ops);
        env.loaded();
        env.stack.show();
        Building building;
        building.buildingId = 1;
        building.buildingName = QStringLiteral("Harbourview Tower");
        building.cityName = QStringLiteral("Dubai");
        building.countryName = QStringLiteral("UNITED ARAB EMIRATES");
        building_info::showBuildingInfo(building);
        auto *info = qobject_cast<BuildingInfoDialog *>(env.navigator->openDialogs().last());
        QVERIFY(info);
        QCOMPARE(info->locationLine(), QStringLiteral("DUBAI, UNITED ARAB EMIRATES"));
        QTRY_VERIFY(info->content());
        QTest::mouseClick(info->findChild<QWidget *>(QStringLiteral("tile_Tower")), Qt::LeftButton);
        auto *towers = qobject_cast<TowerInfoDialog *>(env.navigator->openDialogs().last());
        QVERIFY(towers);
        QTRY_VERIFY(towers->content());
        const auto captions = towers->findChildren<QLabel *>(QStringLiteral("caption"));
        QCOMPARE(captions.at(0)->text(), QStringLiteral("Tower 1"));
        QTest::mouseClick(towers->findChildren<QWidget *>(QStringLiteral("tile_Device")).first(),
                          Qt::LeftButton);
        auto *types = qobject_cast<DeviceTypeInfoDialog *>(env.navigator->openDialogs().last());
        QVERIFY(types);
        QTRY_VERIFY(types->content());
        QCOMPARE(_ops.server.requestsTo(QStringLiteral("/space-device-list")).last().rawQuery,
                 QByteArray("space_id=1&is_total=0&type_accumulated=0"));
        auto *firstType =
            types->findChildren<QFrame *>(QRegularExpression(QStringLiteral("^deviceType_"))).first();
        QTest::mouseClick(firstType, Qt::LeftButton);
        auto *list = qobject_cast<DeviceListInfoDialog *>(env.navigator->openDialogs().last());
        QVERIFY(list);
        QTRY_VERIFY(list->content());
        QTest::mouseClick(
            list->findChildren<QFrame *>(QRegularExpression(QStringLiteral("^device_"))).first(),
            Qt::LeftButton);
        auto *device = qobject_cast<DeviceInfoDialog *>(env.navigator->openDialogs().last());
        QVERIFY(device);
        QTRY_VERIFY(device->content());
        QCOMPARE(env.navigator->openDialogs().size(), 5);
        QStringList highlights;
        for (QLabel *value : device->findChildren<QLabel *>(QStringLiteral("highlightValue")))
            highlights << value->text();
        QVERIFY(highlights.contains(QStringLiteral("-"))); // no closed-ticket count is sent
        shoot(env, QStringLiteral("device"));
        device->reject();
        QCOMPARE(env.navigator->openDialogs().size(), 4);
    }

    void aCountOfZeroOpensNothing()
    {
        MapEnv env(_ops);
        env.loaded();
        _ops.server.setReply("GET", "/building-structure",
                             ops::Reply::json(R"({"building_id":4,"tower_count":0,"tower_area":"",
                                                  "building_total_device_count":0})"));
        Building building;
        building.buildingId = 4;
        building_info::showBuildingInfo(building);
        auto *info = qobject_cast<BuildingInfoDialog *>(env.navigator->openDialogs().last());
        QTRY_VERIFY(info->content());
        QTest::mouseClick(info->findChild<QWidget *>(QStringLiteral("tile_Tower")), Qt::LeftButton);
        QTest::mouseClick(info->findChild<QWidget *>(QStringLiteral("tile_Total Devices")), Qt::LeftButton);
        QCOMPARE(env.navigator->openDialogs().size(), 1);
        // The empty tower area shows nothing beside the count.
        QStringList values;
        for (QLabel *value : info->findChildren<QLabel *>(QStringLiteral("highlightValue")))
            values << value->text();
        QVERIFY(!values.contains(QStringLiteral(" sq")));
    }

    void failedDialogShowsTheError()
    {
        MapEnv env(_ops);
        env.loaded();
        _ops.server.setReply("GET", "/space-device", ops::Reply::json("{}", 500));
        building_info::open(new DeviceInfoDialog(9, QStringLiteral("Room"), QStringLiteral("a, b")));
        auto *device = qobject_cast<DeviceInfoDialog *>(env.navigator->openDialogs().last());
        QTRY_VERIFY(!device->errorText().isEmpty());
        QVERIFY(device->errorText().startsWith(QLatin1String("Error: ")));
        QCOMPARE(device->locationLine(), QStringLiteral("A, B"));
    }

    void attributeSearch_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("kept");
        QTest::newRow("build") << "build" << true;
        QTest::newRow("BUILD") << "BUILD" << true;
        QTest::newRow("name") << "name" << false;
        QTest::newRow("empty") << "" << true;
    }
    void attributeSearch()
    {
        QFETCH(QString, term);
        QFETCH(bool, kept);
        const boxstore::ValueMap entries{{boxstore::Value("building_name"), boxstore::Value("x")}};
        QCOMPARE(BuildingInformationDialog::filteredData(entries, term).size(), size_t(kept ? 1 : 0));
        QCOMPARE(BuildingInformationDialog::label(QStringLiteral("building_name")),
                 QStringLiteral("Building name"));
    }

    void mobilePageShowsTheMapWithItsButtons()
    {
        platform::forceMobile(true);
        MapEnv env(_ops);
        auto fake = env.map;
        platform::setMapViewFactory([fake](platform::LatLng start, double zoom) {
            auto *label = new QLabel(
                QStringLiteral("map at %1,%2 zoom %3").arg(start.latitude).arg(start.longitude).arg(zoom));
            label->setAlignment(Qt::AlignCenter);
            label->setStyleSheet(QStringLiteral("background: #cfe3f0"));
            return platform::MapViewHandle{label, fake, [](const QList<platform::MapMarker> &) {},
                                           [](platform::MapType) {}};
        });
        auto *page = new BuildingMapPage;
        env.navigator->replaceAll(page);
        env.stack.resize(500, 900);
        env.stack.show();
        QTRY_VERIFY(env.controller().isLoaded());
        QVERIFY(env.controller().map());
        QCOMPARE(env.controller().markers.size(), 4);
        QVERIFY(page->view()
                    ->levelButton(QStringLiteral("countryLevel"))
                    ->text()
                    .startsWith(QLatin1String("4 ")));
        page->view()->mapTypeButton()->click();
        QVERIFY(page->view()->mapTypeButton()->text().endsWith(QLatin1String("Hybrid")));
        page->view()->levelButton(QStringLiteral("buildingLevel"))->click();
        QCOMPARE(env.controller().markers.size(), 10);
        shoot(env, QStringLiteral("mobile"));
        platform::setMapViewFactory({});
    }

private:
    void shoot(MapEnv &env, const QString &name)
    {
        testsupport::shoot(&env.stack, QStringLiteral("building_map_%1").arg(name));
        for (QDialog *dialog : env.navigator->openDialogs())
            testsupport::shoot(dialog, QStringLiteral("building_map_%1_%2").arg(name, dialog->objectName()));
    }
};

QTEST_MAIN(TestBuildingMap)
#include "test_building_map.moc"

// The building map against the local operations server with a recording map
// view and delays that run at once: levels of markers, camera fits, search,
// map types, failures; the page on the desktop; the information dialogs.

#include "app/controller/location/building_map_controller.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/data/session_fixture.h"
#include "app/l10n/localization_scope.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/theme/settings_store.h"
#include "app/ui/view/location/building_info_dialogs.h"
#include "app/ui/view/location/building_map_view.h"
#include "app/ui/view/location/info_dialog_parts.h"
#include "app/ui/widget/localized_texts.h"
#include "platform/map_view.h"
#include "platform/platform.h"
#include "support/ink_gaps.h"
#include "support/screenshot.h"
#include "support/test_case.h"
#include "support/waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTcpServer>
#include <QToolButton>
#include <QtTest>

namespace {

// Drives the building-map controller, its repository and service, the page and the dialogs through
// a local server, with a fake map controller noting the camera and info-window calls. MapEnv wires
// this up per test: session values, a lazily built controller in the registry, a navigator over a
// stacked widget. A test then either waits with loaded() and hands the fake to mapCreated()
// itself, or opens the real page through openMobileMap(). The server fixture outlives the single
// test, so MapEnv must be built first and replies overridden after it. Free helpers measure drawn
// widgets for cut text, overlaps and colours, and switch language and theme with a guard that
// restores them.
struct MapEnv {
    explicit MapEnv(testsupport::OpsFixture &ops) : ops(ops)
    {
        session.pointAt(ops);
        session.prefs->set(pref_keys::login, true);
        session.prefs->set(pref_keys::userId, 9);
        session.setToken(QStringLiteral("tok"));
        BaseController::setSignInNavigation([this] { ++signIns; });
        // The server is shared by the tests of the class, so replies and requests left by the
        // previous one are dropped here. A test that needs its own reply must therefore call
        // setReply after building its MapEnv, or it is wiped.
        ops.server.clearOverrides();
        ops.server.clearRequests();
        repository = std::make_shared<BuildingMapRepository>(
            std::make_shared<BuildingMapService>(std::make_shared<MyApiClient>(), session.prefs));
        // The factory runs at the first find(), not here. That leaves a gap between building
        // MapEnv and first asking for the controller, in which a test can still change the reply
        // or the base URL that the first load will meet.
        core::Registry::lazyPut<BuildingMapController>([this] {
            auto controller = core::makeShared<BuildingMapController>(
                repository, [this](int ms, QObject *, std::function<void()> task) {
                    // The delay is noted before its task runs, so if a task asks for another delay
                    // the list keeps the order of the requests. Running the task inline means its
                    // effects are in place when the controller's call returns, and no test has to
                    // wait for real milliseconds.
                    delays << ms;
                    task();
                });
            controller->onInit();
            return controller;
        });
        // A desktop-sized window to begin with; the tests at phone width resize it themselves.
        stack.resize(1000, 700);
        navigator = std::make_shared<navigation::Navigator>(&stack);
        // showBuildingInfo() and open() take no navigator, yet the tests look for their dialogs in
        // this one, so it has to be the registered one before a dialog is opened.
        core::Registry::replace<navigation::Navigator>(navigator);
        // Reads the markers when it is called, so the fake gets the ids of the level shown at that
        // moment and not of the one at construction. The call goes through controller(), which
        // builds the controller if nothing has asked for it yet.
        map->markerIds = [this] {
            QStringList ids;
            for (const auto &marker : controller().markers)
                ids << marker.id;
            return ids;
        };
    }
    ~MapEnv()
    {
        // The body of the destructor runs before the members go, so the dialogs close while the
        // stack and the registered navigator still exist. Unregistering first would leave closing
        // dialogs without a navigator to find.
        navigator->closeDialogs();
        core::Registry::unregister<navigation::Navigator>();
    }

    // The first call builds the controller through the factory given to lazyPut, which also runs
    // onInit().
    BuildingMapController &controller() { return core::Registry::find<BuildingMapController>(); }
    // Waits until the first load has ended either way. A failed load returns normally too, so a
    // test that needs data or expects an error still has to check isLoaded() or loadError().
    BuildingMapController &loaded()
    {
        auto &map = controller();
        testsupport::waitOrFail([&] { return map.isLoaded() || !map.loadError().isEmpty(); }, 10000);
        return map;
    }
    // The titles come in the controller's own marker order, and the tests compare them as ordered
    // lists.
    QStringList titles()
    {
        QStringList shown;
        for (const auto &marker : controller().markers)
            shown << marker.title;
        return shown;
    }
    // Gives the first marker with this exact title, or null when there is none. The pointer leads
    // into the controller's marker list, so fetch it again after a tap or level change that puts
    // other markers there.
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
    // The milliseconds the controller asked to wait, in order of asking. Nothing clears the list
    // within a test, so contains() tells that a delay was asked for at some point, not at which
    // step.
    QList<int> delays;
    // Declared before the navigator, which holds its address: members are destroyed in reverse
    // order, so this struct's reference to the navigator goes first.
    QStackedWidget stack;
    std::shared_ptr<navigation::Navigator> navigator;
    int signIns = 0;
};

// A stand-in map view over the recording map controller.
void useStandInMap(const std::shared_ptr<platform::FakeMapViewController> &fake)
{
    // The factory is a global setting and holds a reference to the fake. Tests that open the
    // mobile page therefore put an empty factory back at their end.
    platform::setMapViewFactory([fake](platform::LatLng start, double zoom) {
        // The text shows the start position and zoom in the pictures, and its beginning "map at"
        // is how the language-switch test finds this label again.
        auto *label = new QLabel(
            QStringLiteral("map at %1,%2 zoom %3").arg(start.latitude).arg(start.longitude).arg(zoom));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("background: #cfe3f0"));
        // The two callbacks take new markers and a new map type and do nothing: the label cannot
        // draw them, and the tests read both from the controller or the buttons instead.
        return platform::MapViewHandle{label, fake, [](const QList<platform::MapMarker> &) {},
                                       [](platform::MapType) {}};
    });
}

// What keeps a text from reading whole in `root`: a word wider than its
// label, a wrapped label shorter than its lines, a button narrower than its
// text, two texts on top of each other.
QStringList cutOrOverlapping(QWidget *root)
{
    QStringList faults;
    // The labels and buttons with text that take part in the pairwise overlap check at the end.
    QList<QWidget *> shown;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        // isVisibleTo(root) asks whether the widget would show if root did, so a hidden row is
        // skipped while a root that is not on screen can still be checked.
        if (!label->isVisibleTo(root) || label->text().isEmpty())
            continue;
        shown << label;
        const QFontMetrics metrics(label->font());
        // The contents rectangle leaves out frame and margins, so this is the width the text
        // really has.
        const int width = label->contentsRect().width();
        // A wrapped label has to fit just its widest word, since lines can break between words. A
        // label without wrapping has one line, so its whole text counts as a single word.
        const QStringList words =
            label->wordWrap()
                // A zero-width space is a place the line may break too.
                ? label->text().split(QRegularExpression(QStringLiteral("[\\s\\x{200B}]+")),
                                      Qt::SkipEmptyParts)
                : QStringList{label->text()};
        for (const QString &word : words)
            if (metrics.horizontalAdvance(word) > width)
                faults << QStringLiteral("cut word \"%1\" (%2 > %3)")
                              .arg(word)
                              .arg(metrics.horizontalAdvance(word))
                              .arg(width);
        // A wrapped label needs the height its lines take at the present width; an unwrapped one
        // needs its size hint. A label given 20 px where heightForWidth says 34 has lost a line
        // and is reported as 20 < 34.
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        if (label->height() < needed)
            faults << QStringLiteral("cut lines \"%1\" (%2 < %3)")
                          .arg(label->text())
                          .arg(label->height())
                          .arg(needed);
    }
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        // Icon-only buttons have no text to cut and are left out, of the overlap check as well.
        if (!button->isVisibleTo(root) || button->text().isEmpty())
            continue;
        shown << button;
        // The size hint includes the style's padding around the text, so a button counts as
        // squeezed slightly before its letters are cut.
        if (button->width() < button->sizeHint().width())
            faults << QStringLiteral("squeezed button \"%1\"").arg(button->text());
    }
    // What shows of each, clipped by the scroll areas around it.
    const auto place = [root](QWidget *w) {
        // A widget scrolled fully out of view has an empty visible region. Its rectangle is then
        // empty and intersects nothing, so rows waiting below the fold are not reported as lying
        // on the widgets under the scroll area.
        const QRect seen = w->visibleRegion().boundingRect();
        return QRect(w->mapTo(root, seen.topLeft()), seen.size());
    };
    // Takes each pair once. A widget and its own ancestor are passed over, because a label inside
    // a button covers it by design. Neighbours that merely touch pass: x from 0 to 9 and x from 10
    // to 19 share no pixel.
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (!shown[i]->isAncestorOf(shown[j]) && !shown[j]->isAncestorOf(shown[i]) &&
                place(shown[i]).intersects(place(shown[j])))
                faults << QStringLiteral("overlap \"%1\" / \"%2\"")
                              .arg(shown[i]->property("text").toString(),
                                   shown[j]->property("text").toString());
    // An empty list means no fault was found. The tests join the entries into their failure
    // message, so each names the text and, for cut words and lines, its sizes.
    return faults;
}

// The lightness of a widget's background (its picture at `ground`, a corner
// by default) and of its darkest pixel (its ink).
std::pair<int, int> backgroundAndInk(QWidget *widget, QPoint ground = {})
{
    const QImage drawn = widget->grab().toImage();
    // A widget without a size gives a null picture. Background 0 and ink 255 are the worst values
    // for a caller that wants dark on light, so an undrawn widget fails the check.
    if (drawn.isNull())
        return {0, 255};
    // Starts at the lightest value and goes down to the darkest pixel found. Lightness runs from 0
    // for black to 255 for white.
    int ink = 255;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            ink = qMin(ink, drawn.pixelColor(x, y).lightness());
    return {drawn.pixelColor(ground).lightness(), ink};
}

// Building 1 of the local server's list.
Building harbourview()
{
    // Carries the id and the names. The dialogs fetch their content themselves, so the id has to
    // be one the server knows; the names feed the title and the location line, where "Dubai" is
    // expected as "DUBAI".
    Building building;
    building.buildingId = 1;
    building.buildingName = QStringLiteral("Harbourview Tower");
    building.cityName = QStringLiteral("Dubai");
    building.countryName = QStringLiteral("UNITED ARAB EMIRATES");
    return building;
}

// The map page as a phone shows it, over the stand-in map.
BuildingMapPage *openMobileMap(MapEnv &env, QSize size = QSize(500, 900))
{
    platform::forceMobile(true);
    useStandInMap(env.map);
    auto *page = new BuildingMapPage;
    // The size follows after the page is in the stack, replacing the desktop size MapEnv began
    // with.
    env.navigator->replaceAll(page);
    env.stack.resize(size);
    env.stack.show();
    return page;
}

// The application's look for one test: its language on the window and
// the light or dark theme; the English light look again afterwards.
auto useLook(MapEnv &env, const QLocale &locale, bool dark)
{
    auto settings = std::make_shared<MemorySettingsStore>();
    settings->put(settings_keys::darkMode, dark);
    // Theme, default locale and localization scope are set before the caller builds its page or
    // dialogs, which are thus created in the chosen look. The layout direction is left alone; a
    // test that needs right-to-left dialogs sets it separately.
    apptheme::applyTheme(MyTheme(settings));
    QLocale::setDefault(locale);
    l10n::LocalizationScope::install(&env.stack, locale);
    // The caller must keep the guard in a named variable, since a discarded one would restore the
    // English light look at once. It captures nothing, so it does not depend on the MapEnv still
    // being there.
    return qScopeGuard([] {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        auto light = std::make_shared<MemorySettingsStore>();
        light->put(settings_keys::darkMode, false);
        apptheme::applyTheme(MyTheme(light));
    });
}

// The window as a user sees it: the open dialogs drawn over it where
// they stand, and cut where the window ends.
QImage windowWithDialogs(MapEnv &env)
{
    // Lets pending layout and paint work finish, so the picture shows the final places.
    QApplication::processEvents();
    QImage seen = env.stack.grab().toImage();
    QPainter painter(&seen);
    // Dialogs are windows of their own and are missing from the stack's picture. Each is placed by
    // the difference of the global origins: with the window at 100,100 and a dialog at 115,150 it
    // is drawn at 15,50. The image clips what lies beyond it, and later dialogs cover earlier
    // ones.
    for (QDialog *dialog : env.navigator->openDialogs())
        painter.drawPixmap(dialog->mapToGlobal(QPoint()) - env.stack.mapToGlobal(QPoint()), dialog->grab());
    return seen;
}

// The looks a screen is pictured in: the language in the light and the dark
// theme, and Arabic (right to left).
void addLookRows(const char *language)
{
    // The rows below must give their values in this order and with these types, a QString and then
    // a bool.
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("dark");
    const QString name = QString::fromLatin1(language);
    // The row name becomes the data tag, which the tests also put into the names of their pictures
    // with the space replaced: "en dark" gives "en_dark".
    QTest::newRow(language) << name << false;
    QTest::newRow(qPrintable(name + QStringLiteral(" dark"))) << name << true;
    QTest::newRow("ar") << QStringLiteral("ar") << false;
}

// The argument is pasted in as raw JSON, so it must be a complete array such as [] and not a
// single object. Buildings and cities stay empty, which leaves the country level alone to decide
// the camera.
ops::Reply countries(const QByteArray &list)
{
    return ops::Reply::json(R"({"buildings":[],"cities":[],"countries":)" + list + "}");
}

} // namespace

// One server fixture serves the whole class, while each test builds its own MapEnv on it. Locale,
// theme, layout direction, forced platform and map factory are process-wide, so a test that
// changes one relies on a guard, on cleanup() or on its last line to set it back.
class TestBuildingMap : public testsupport::TestCase {
    Q_OBJECT
    testsupport::OpsFixture _ops;

private slots:
    // The texts read here are the English ones, whatever language the machine runs in.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Qt Test calls this after each test function and data row, failed ones included, so a test
    // that stops early does not leave the mobile platform forced for the next one.
    void cleanup()
    {
        platform::forceMobile(std::nullopt);
        TestCase::cleanup();
    }

    void loadsWhatHasCoordinatesAndShowsCountries()
    {
        MapEnv env(_ops);
        auto &map = env.loaded();
        QVERIFY(map.isLoaded());
        // MapEnv emptied the request list, so the first entry is the controller's own load.
        QCOMPARE(_ops.server.requests().first().rawQuery, QByteArray("report=0"));
        // The casts are needed because QCOMPARE wants the same type on both sides and these
        // containers count in size_t.
        QCOMPARE(map.countries.size(), size_t(4));
        QCOMPARE(map.cities.size(), size_t(6));
        // The site office without a position stays off the map.
        QCOMPARE(map.buildings.size(), size_t(10));
        QVERIFY(!marker::red.isEmpty() && !marker::yellow.isEmpty());

        // The markers are asserted after the map is handed over; countries are the level shown
        // first.
        map.mapCreated(env.map);
        QCOMPARE(env.titles(),
                 (QStringList{"UNITED ARAB EMIRATES", "UNITED KINGDOM", "GERMANY", "SINGAPORE"}));
        QStringList ids;
        for (const auto &marker : map.markers)
            ids << marker.id;
        // Distinct ids matter because map calls such as "info country-0" address a marker by id.
        // Putting them into a set drops duplicates, so four must remain.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 4);
        // The space before the line break is part of the expected text.
        QCOMPARE(env.marker(QStringLiteral("UNITED ARAB EMIRATES"))->snippet,
                 QStringLiteral("Cities: 2 \nBuildings: 4"));
        // Exactly one fit: a second one would move the camera twice on opening.
        QCOMPARE(env.map->calls.filter(QStringLiteral("bounds")).size(), 1);
        QVERIFY(
            env.map->calls.filter(QStringLiteral("bounds")).first().endsWith(QLatin1String("padding 120")));
        // The delayed step has already run when mapCreated() returns, as the delays run inline, so
        // the info window call can be looked for without waiting.
        QVERIFY(env.delays.contains(1200));
        QVERIFY(env.map->calls.contains(QStringLiteral("info country-0")));
    }

    void drillsFromCountryToCityToBuilding()
    {
        MapEnv env(_ops);
        auto &map = env.loaded();
        map.mapCreated(env.map);
        // Forgets the camera call of the opening, so that first() below finds the one this tap
        // caused.
        env.map->calls.clear();
        // Calls the marker's own handler, as a tap on its info window would. The marker is looked
        // up anew for each level because the tap replaces the list.
        env.marker(QStringLiteral("UNITED KINGDOM"))->onInfoTap();
        // The country tap narrows the level to that country's two cities, not the six the server
        // lists.
        QCOMPARE(env.titles(), (QStringList{"LONDON, UNITED KINGDOM", "MANCHESTER, UNITED KINGDOM"}));
        QVERIFY(
            env.map->calls.filter(QStringLiteral("bounds")).first().endsWith(QLatin1String("padding 110")));
        env.map->calls.clear();
        env.marker(QStringLiteral("MANCHESTER, UNITED KINGDOM"))->onInfoTap();
        QCOMPARE(env.titles(), QStringList{"NORTH PIER WAREHOUSE, MANCHESTER"});
        // A single building has no extent to fit, so the camera goes to the point at zoom 17
        // instead of to bounds.
        QVERIFY(env.map->calls.filter(QStringLiteral("to ")).first().endsWith(QLatin1String("zoom 17")));
        QVERIFY(env.delays.contains(2400));
        QList<Building> shown;
        // The building level is the last one: its tap is announced by this signal, and the map
        // keeps its single marker, as checked at the end.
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
        // One point has no area, so the camera moves to it at zoom 5. A city fit or a building
        // uses other values, which the drilling test covers.
        QTest::newRow("one country") << QByteArray(
                                            R"([{"country_name":"A","latitude":"10","longitude":"20"}])")
                                     << QStringList{"to 10,20 zoom 5"};
        // Longitude 190 wraps to 190 - 360 = -170. The smaller values form the first corner,
        // latitude -5 and longitude -170, and the larger ones the second, 10 and 20.
        QTest::newRow("two countries")
            << QByteArray(R"([{"country_name":"A","latitude":"10","longitude":"20"},
                              {"country_name":"B","latitude":"-5","longitude":"190"}])")
            << QStringList{"bounds -5,-170 10,20 padding 120"};
        // Without points there is nothing to fit, and the camera must stay where it is rather than
        // go to a default place.
        QTest::newRow("none") << QByteArray("[]") << QStringList{};
        // "north" makes position() throw; the controller has to absorb that and leave the camera
        // alone.
        QTest::newRow("no number") << QByteArray(
                                          R"([{"country_name":"A","latitude":"north","longitude":"20"}])")
                                   << QStringList{};
    }
    void cameraFits()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, calls);
        MapEnv env(_ops);
        // Must stand between MapEnv, which clears overrides, and loaded(), which builds the
        // controller and so starts the load.
        _ops.server.setReply("GET", "/list-buildings-map", countries(list));
        auto &map = env.loaded();
        map.mapCreated(env.map);
        // Keeps the camera moves and drops other recorded calls, such as the opening of an info
        // window.
        QStringList camera = env.map->calls.filter(QRegularExpression(QStringLiteral("^(to|bounds)")));
        QCOMPARE(camera, calls);
    }

    void positionsAreClampedAndWrapped()
    {
        // Latitude is clamped, 95 to 90, while longitude goes round: 190 - 360 = -170.
        QCOMPARE(BuildingMapController::position(QStringLiteral("95"), QStringLiteral("190")),
                 (platform::LatLng{90, -170}));
        // -180 stays as it is, so the lower end belongs to the longitude range.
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
        // The buttons are not bound to what was drilled into: each shows the full count of its
        // level, the same 10, 6 and 4 that the load test finds.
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
        // Takes the place of the suggestion dialog: it notes the offered names and picks the first
        // at once, so the search ends within the same wait.
        connect(&map, &BuildingMapController::buildingChoiceRequested, &map,
                [&](const std::vector<Building> &matches) {
                    QStringList names;
                    for (const Building &building : matches)
                        names << building.buildingName;
                    offered << names;
                    map.selectBuilding(matches.front());
                });
        // One letter found in several names, so the search has matches to offer instead of a
        // single hit.
        map.searchText = QStringLiteral("o");
        // Runs the event loop until the coroutine has ended; the results below are final when it
        // returns.
        QCoro::waitFor(map.performSearch());
        QCOMPARE(offered.size(), 1);
        QVERIFY(offered.first().contains(QStringLiteral("Harbourview Tower")));
        // Choosing a building writes its full name back into the search text and leaves that one
        // marker.
        QCOMPARE(map.searchText, offered.first().first());
        QCOMPARE(env.titles().size(), 1);
        // Submitting a name in other case selects nothing.
        map.showCountries();
        map.searchText = QStringLiteral("thames wharf");
        // Stricter than the search button, which finds "Quayside Offices" from "quay": here the
        // whole name must agree, case included. The four countries staying on the map show that
        // nothing was selected.
        map.performAutoSelection();
        QCOMPARE(env.titles().size(), 4);
        map.searchText = QStringLiteral("Thames Wharf");
        map.performAutoSelection();
        QCOMPARE(env.titles(), QStringList{"THAMES WHARF, LONDON"});
    }

    void mapTypesCycle()
    {
        MapEnv env(_ops);
        // Neither the load nor a map is waited for: the type can be cycled before either is there.
        auto &map = env.controller();
        QStringList names;
        // Four presses go once round. The first gives Hybrid and the fourth Satellite, so the
        // cycle starts from Satellite.
        for (int i = 0; i < 4; ++i) {
            map.onMapTypeButtonPressed();
            names << map.getMapTypeName();
        }
        QCOMPARE(names, (QStringList{"Hybrid", "Terrain", "Normal", "Satellite"}));
    }

    void failedLoadShowsItsMessageAndRetries()
    {
        MapEnv env(_ops);
        // An error status with a valid JSON body, so it is the status that makes the load fail.
        _ops.server.setReply("GET", "/list-buildings-map", ops::Reply::json("{}", 500));
        auto &map = env.loaded();
        QVERIFY(!map.isLoaded());
        QVERIFY(!map.loadError().isEmpty());
        // Brings back the server's normal reply, so the same controller can recover on its second
        // load.
        _ops.server.clearOverrides();
        QCoro::waitFor(map.loadJson());
        QVERIFY(map.isLoaded());
        // A successful retry has to clear the old message too, not just set the loaded state.
        QVERIFY(map.loadError().isEmpty());
    }

    // The page has no app bar on mobile: the drawer's button stays on top
    // while the list loads and after it failed, and the failure reads in the
    // language of the window.
    void failedLoadReadsInTheLanguageWithTheMenuAtHand_data() { addLookRows("en"); }
    void failedLoadReadsInTheLanguageWithTheMenuAtHand()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        MapEnv env(_ops);
        const auto restore = useLook(env, QLocale(language), dark);
        // Listening briefly lets the system pick a free port; once closed, nothing answers there
        // and a connection is refused quickly instead of running into a timeout.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        // Replaces the address MapEnv set for the local server. It has to happen before the page
        // first asks for the controller and thereby starts the load.
        SessionValues::current().baseUrl = QStringLiteral("https://localhost:%1/api/mobile-app").arg(port);
        // The menu button needs a drawer to open, and an empty widget will do. The guard removes
        // it again so that later tests meet no drawer.
        navigation::Routes::setDrawer([] { return new QWidget; });
        const auto noDrawer = qScopeGuard([] { navigation::Routes::setDrawer({}); });

        BuildingMapPage *page = openMobileMap(env, QSize(390, 800));
        BuildingMapView *view = page->view();
        QToolButton *menu = view->menuButton();
        // Visibility alone would miss a button lying under the loading or failure panel. childAt()
        // returns the topmost child at the button's centre, which must be the button itself.
        const auto menuOnTop = [page, menu] {
            return menu->isVisibleTo(page) && page->childAt(menu->mapTo(page, menu->rect().center())) == menu;
        };
        // The state between start and answer: neither loaded nor failed. Nothing above may run the
        // event loop, or the failure could arrive before the loading state is checked.
        QVERIFY(!env.controller().isLoaded() && env.controller().loadError().isEmpty());
        QVERIFY(menuOnTop());
        QVERIFY(!view->searchField()->isVisibleTo(page));
        // Drawn as it stands: the refused connection's answer waits in the event queue.
        QVERIFY(testsupport::shootImage(
            env.stack.grab().toImage(),
            QStringLiteral("building_map_loading_%1")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'))));

        QTRY_VERIFY_WITH_TIMEOUT(!env.controller().loadError().isEmpty(), 10000);
        // The controller keeps its message in English whatever the language; the view translates
        // it when it shows it. The label is therefore compared with the translation and the
        // controller with this text.
        const QString english = QStringLiteral("Something went wrong : Connection Error");
        QCOMPARE(env.controller().loadError(), english);
        auto *failure = view->findChild<QLabel *>(QStringLiteral("mapFailure"));
        QVERIFY(failure->isVisibleTo(page));
        QCOMPARE(failure->text(), translatedKnownText(localizedTexts(view), english));
        // Without this, a missing translation would pass, as both sides of the comparison above
        // would then be the same English text.
        if (language != QLatin1String("en"))
            QVERIFY(failure->text() != english);
        QVERIFY(menuOnTop());
        QVERIFY(!view->searchField()->isVisibleTo(page));
        // A real click through the button opens the drawer, and toggleDrawer() closes it again.
        QTest::mouseClick(menu, Qt::LeftButton);
        QVERIFY(page->drawer());
        page->toggleDrawer();
        QVERIFY(!page->drawer());
        shoot(
            env,
            QStringLiteral("failed_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
        platform::setMapViewFactory({});
    }

    void desktopPageShowsItsTextLine()
    {
        // No platform is forced, so the page takes its desktop form: a line of text and no map
        // area.
        MapEnv env(_ops);
        auto *page = new BuildingMapPage;
        env.navigator->replaceAll(page);
        QCOMPARE(page->view()->textLine()->text(),
                 QStringLiteral("Map view only supports in mobile version for now."));
        QVERIFY(!page->view()->mapArea());
        QTRY_VERIFY(env.controller().isLoaded());
        QPointer<BuildingMapController> controller = &env.controller();
        // Leaving the page must also release its controller from the registry. The check is
        // retried, since the old page may be deleted only when the event loop runs.
        env.navigator->replaceAll(new QWidget);
        QTRY_VERIFY(!core::Registry::isPrepared<BuildingMapController>());
    }

    void dialogsWalkDownToOneDevice()
    {
        MapEnv env(_ops);
        env.loaded();
        env.stack.show();
        const Building building = harbourview();
        building_info::showBuildingInfo(building);
        // The newest dialog is the last in the list. The cast gives null for another class, so
        // each check also tells that the right dialog opened.
        auto *info = qobject_cast<BuildingInfoDialog *>(env.navigator->openDialogs().last());
        QVERIFY(info);
        QCOMPARE(info->locationLine(), QStringLiteral("DUBAI, UNITED ARAB EMIRATES"));
        // content() is null until the answer has come and the rows are built; tiles cannot be
        // looked up before that.
        QTRY_VERIFY(info->content());
        // Tiles are named after their caption in the current language, so "tile_Tower" exists
        // because the test runs in English.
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
        // Shows that the id of the chosen tower's space and the two flags reach the server; last()
        // picks the request this dialog made.
        QCOMPARE(_ops.server.requestsTo(QStringLiteral("/space-device-list")).last().rawQuery,
                 QByteArray("space_id=1&is_total=0&type_accumulated=0"));
        // The rest of the name differs by type, so the pattern matches its beginning and the first
        // card is taken.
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
        // Building, tower, device types, device list and device: each opens over the one before it
        // without closing it.
        QCOMPARE(env.navigator->openDialogs().size(), 5);
        QStringList highlights;
        for (QLabel *value : device->findChildren<QLabel *>(QStringLiteral("highlightValue")))
            highlights << value->text();
        QVERIFY(highlights.contains(QStringLiteral("-"))); // no closed-ticket count is sent
        shoot(env, QStringLiteral("device"));
        // Closing the top dialog returns to the list beneath it, so four remain.
        device->reject();
        QCOMPARE(env.navigator->openDialogs().size(), 4);
    }

    void aCountOfZeroOpensNothing()
    {
        MapEnv env(_ops);
        env.loaded();
        // Zero towers, zero devices and an empty area in one reply: the counts must be shown as
        // tiles that lead nowhere.
        _ops.server.setReply("GET", "/building-structure",
                             ops::Reply::json(R"({"building_id":4,"tower_count":0,"tower_area":"",
                                                  "building_total_device_count":0})"));
        Building building;
        building.buildingId = 4;
        building_info::showBuildingInfo(building);
        auto *info = qobject_cast<BuildingInfoDialog *>(env.navigator->openDialogs().last());
        QTRY_VERIFY(info->content());
        // Both tiles exist and take the click, yet the number of open dialogs has to stay at one.
        QTest::mouseClick(info->findChild<QWidget *>(QStringLiteral("tile_Tower")), Qt::LeftButton);
        QTest::mouseClick(info->findChild<QWidget *>(QStringLiteral("tile_Total Devices")), Qt::LeftButton);
        QCOMPARE(env.navigator->openDialogs().size(), 1);
        // The empty tower area shows nothing beside the count.
        QStringList values;
        for (QLabel *value : info->findChildren<QLabel *>(QStringLiteral("highlightValue")))
            values << value->text();
        // " sq" alone would be the unit written after an empty area.
        QVERIFY(!values.contains(QStringLiteral(" sq")));
    }

    void failedDialogShowsTheError()
    {
        MapEnv env(_ops);
        env.loaded();
        _ops.server.setReply("GET", "/space-device", ops::Reply::json("{}", 500));
        // Opened directly, without the chain, because the failing request is the device's own.
        building_info::open(new DeviceInfoDialog(9, QStringLiteral("Room"), QStringLiteral("a, b")));
        auto *device = qobject_cast<DeviceInfoDialog *>(env.navigator->openDialogs().last());
        QTRY_VERIFY(!device->errorText().isEmpty());
        // The error takes the place of content, so the test waits for errorText() rather than
        // content().
        QVERIFY(device->errorText().startsWith(QLatin1String("Error: ")));
        // The location line is set in capitals even though the load failed, so it comes from the
        // arguments and not from the reply.
        QCOMPARE(device->locationLine(), QStringLiteral("A, B"));
    }

    void attributeSearch_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("kept");
        QTest::newRow("build") << "build" << true;
        QTest::newRow("BUILD") << "BUILD" << true;
        // "name" occurs in "building_name" but does not begin it. Together with "build" this shows
        // that the beginning is matched, in either case, and an empty term keeps the entry.
        QTest::newRow("name") << "name" << false;
        QTest::newRow("empty") << "" << true;
    }
    void attributeSearch()
    {
        QFETCH(QString, term);
        QFETCH(bool, kept);
        const boxstore::ValueMap entries{{boxstore::Value("building_name"), boxstore::Value("x")}};
        QCOMPARE(BuildingInformationDialog::filteredData(entries, term).size(), size_t(kept ? 1 : 0));
        // The underscore becomes a space and the first letter a capital: "building_name" reads
        // "Building name".
        QCOMPARE(BuildingInformationDialog::label(QStringLiteral("building_name")),
                 QStringLiteral("Building name"));
    }

    void mobilePageShowsTheMapWithItsButtons()
    {
        MapEnv env(_ops);
        BuildingMapPage *page = openMobileMap(env);
        QTRY_VERIFY(env.controller().isLoaded());
        QVERIFY(env.controller().map());
        QCOMPARE(env.controller().markers.size(), 4);
        QCOMPARE(page->view()
                     ->levelButton(QStringLiteral("countryLevel"))
                     ->findChild<QLabel *>(QStringLiteral("levelCount"))
                     ->text(),
                 QStringLiteral("4"));
        // One press from the starting type gives Hybrid, and the button's text ends with the
        // current type's name.
        page->view()->mapTypeButton()->click();
        QVERIFY(page->view()->mapTypeButton()->text().endsWith(QLatin1String("Hybrid")));
        // Goes through the visible button, and the marker count rises from the 4 countries to the
        // 10 buildings.
        page->view()->levelButton(QStringLiteral("buildingLevel"))->click();
        QCOMPARE(env.controller().markers.size(), 10);
        shoot(env, QStringLiteral("mobile"));
        platform::setMapViewFactory({});
    }

    // Part of a name, the search button, then the row of the suggestions:
    // the field takes the whole name and the map goes to that building, as
    // a choice from the autocomplete list does.
    void searchDialogRowMovesTheMapToTheBuilding()
    {
        MapEnv env(_ops);
        BuildingMapPage *page = openMobileMap(env);
        QVERIFY(QTest::qWaitForWindowExposed(&env.stack));
        QTRY_COMPARE_WITH_TIMEOUT(env.controller().markers.size(), 4, 10000);
        // Drops the opening's camera calls, so that the move found at the end belongs to the
        // search.
        env.map->calls.clear();
        QLineEdit *field = page->view()->searchField();
        field->setFocus();
        // Lower case and just a part of the name: the search button accepts both, unlike a
        // submitted name.
        QTest::keyClicks(field, QStringLiteral("quay"));
        QTest::mouseClick(page->view()->findChild<QToolButton *>(QStringLiteral("findBuilding")),
                          Qt::LeftButton);
        QListWidget *list = nullptr;
        // The search runs on after the click has returned, so the dialog is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!env.navigator->openDialogs().isEmpty(), 10000);
        list = env.navigator->openDialogs().last()->findChild<QListWidget *>(
            QStringLiteral("buildingSuggestions"));
        QVERIFY(list);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Quayside Offices"));
        shoot(env, QStringLiteral("search"));
        // A list widget receives the mouse on its viewport, and visualItemRect() is given in the
        // viewport's coordinates, so the two belong together.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTRY_VERIFY_WITH_TIMEOUT(env.navigator->openDialogs().isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("Quayside Offices"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(env.titles(), QStringList{"QUAYSIDE OFFICES, LONDON"}, 10000);
        // On failure the message lists the calls that were recorded, which tells a wrong position
        // from a move that was never made.
        QTRY_VERIFY2_WITH_TIMEOUT(env.map->calls.contains(QStringLiteral("to 51.5395,-0.104784 zoom 17")),
                                  qPrintable(env.map->calls.join(QStringLiteral(" | "))), 10000);
        platform::setMapViewFactory({});
    }

    // Each dialog of the chain, walked down from the building as a user does,
    // at a phone's width: every label whole in every language, and in the
    // dark theme still the dialogs' own light look (dark texts and icons on
    // light cards).
    void dialogsReadWholeInTheirLightLook_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        // Six languages in the light theme, then three of them in the dark one: nine rows, each
        // walking the whole chain.
        for (const char *language : {"en", "de", "ar", "fr", "es", "nl"})
            QTest::newRow(language) << QString::fromLatin1(language) << false;
        for (const char *language : {"en", "de", "ar"})
            QTest::newRow(qPrintable(QStringLiteral("%1 dark").arg(QLatin1String(language))))
                << QString::fromLatin1(language) << true;
    }
    void dialogsReadWholeInTheirLightLook()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        MapEnv env(_ops);
        env.loaded();
        auto settings = std::make_shared<MemorySettingsStore>();
        settings->put(settings_keys::darkMode, dark);
        MyTheme theme(settings);
        apptheme::applyTheme(theme);
        const QLocale locale(language);
        QLocale::setDefault(locale);
        l10n::LocalizationScope::install(&env.stack, locale);
        // As the application under the language: its windows (the dialogs) read in its direction.
        QGuiApplication::setLayoutDirection(locale.textDirection());
        // The guard also runs when a check fails and returns early, so direction, locale and theme
        // do not leak into the next row.
        const auto restore = qScopeGuard([&] {
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
            auto light = std::make_shared<MemorySettingsStore>();
            light->put(settings_keys::darkMode, false);
            apptheme::applyTheme(MyTheme(light));
        });
        env.stack.resize(390, 800);
        env.stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&env.stack));
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));

        // Null if the newest dialog is not one of the information dialogs.
        const auto top = [&env] {
            return qobject_cast<InfoDialogFrame *>(env.navigator->openDialogs().last());
        };
        // A failed QVERIFY returns from this lambda only, not from the test. Each call is
        // therefore followed by a look at currentTestFailed(), without which the walk would go on
        // with a broken dialog.
        const auto check = [&](InfoDialogFrame *dialog) {
            QTRY_VERIFY_WITH_TIMEOUT(dialog->content(), 10000);
            QApplication::processEvents();
            QVERIFY(testsupport::shoot(
                dialog, QStringLiteral("building_dialog_%1_%2").arg(dialog->objectName(), tag)));
            const QStringList faults = cutOrOverlapping(dialog);
            QVERIFY2(faults.isEmpty(), qPrintable(dialog->objectName() + QStringLiteral(": ") +
                                                  faults.join(QStringLiteral("; "))));
            // The fixed light look: dark name, location and icons on light ground.
            QList<QWidget *> parts{dialog->findChild<QLabel *>(QStringLiteral("dialogName")),
                                   dialog->findChild<QLabel *>(QStringLiteral("locationLine"))};
            for (QLabel *icon : dialog->findChildren<QLabel *>(QStringLiteral("leadingIcon")))
                parts << icon;
            // Both limits are on the 0 to 255 lightness scale. A theme leaking in would give light
            // ink on a dark ground and miss both.
            for (QWidget *part : parts) {
                const auto [background, ink] = backgroundAndInk(part);
                QVERIFY2(background > 200 && ink < 90,
                         qPrintable(QStringLiteral("%1 %2: background %3, ink %4")
                                        .arg(dialog->objectName(), part->objectName())
                                        .arg(background)
                                        .arg(ink)));
            }
            // The name and the place are the server's Latin words: they keep
            // to the reading start of the dialog (the right in Arabic).
            for (const char *name : {"dialogName", "locationLine"}) {
                auto *label = dialog->findChild<QLabel *>(QLatin1String(name));
                // The ink has to stand nearer the reading side. Equal gaps are let through here,
                // because a long name may fill its label.
                const testsupport::InkGaps gaps = testsupport::inkGaps(label);
                QVERIFY2(gaps.left >= 0 &&
                             (locale.textDirection() == Qt::RightToLeft ? gaps.right <= gaps.left
                                                                        : gaps.left <= gaps.right),
                         qPrintable(QStringLiteral("%1 %2: %3 at the left, %4 at the right")
                                        .arg(dialog->objectName(), QLatin1String(name))
                                        .arg(gaps.left)
                                        .arg(gaps.right)));
            }
            // Looks at 4,4, a little inside the corner, where the card's own ground shows.
            for (QWidget *card :
                 dialog->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^(infoCard|tapCard)$"))))
                QVERIFY2(backgroundAndInk(card, QPoint(4, 4)).first > 200,
                         qPrintable(dialog->objectName())); // inside its border
        };
        // A null target is recorded as a failure here instead of crashing in mouseClick(). The tap
        // goes to the tile itself, near its corner.
        const auto tap = [](QWidget *target) {
            QVERIFY(target);
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        };

        const Building building = harbourview();
        building_info::showBuildingInfo(building);
        InfoDialogFrame *dialog = top();
        check(dialog);
        if (QTest::currentTestFailed())
            return;
        qobject_cast<QPushButton *>(dialog->findChild<QPushButton *>(QStringLiteral("moreInformation")))
            ->click();
        check(top());
        if (QTest::currentTestFailed())
            return;
        // Closes the attributes dialog. `dialog` still points at the building dialog beneath, from
        // which the chain below starts.
        top()->reject();
        // Down the chain: the tile or card each dialog is opened from.
        const auto tile = [](QString (AppLocalizations::*title)() const) {
            // Takes a translation method instead of a fixed text, since a tile's object name holds
            // its caption in the language shown: the tower tile is "tile_Tower" only in English.
            return [title](InfoDialogFrame *from) -> QWidget * {
                const auto tiles =
                    from->findChildren<QFrame *>(QStringLiteral("tile_") + (localizedTexts(from).*title)());
                return tiles.isEmpty() ? nullptr : tiles.first();
            };
        };
        const auto card = [](const char *prefix) {
            return [prefix](InfoDialogFrame *from) -> QWidget * {
                const auto cards = from->findChildren<QFrame *>(QRegularExpression(QLatin1String(prefix)));
                return cards.isEmpty() ? nullptr : cards.first();
            };
        };
        // The order matters, as each opener searches the dialog the previous step opened. Each
        // entry pairs the expected object name with the way to find what opens it.
        const std::pair<QString, std::function<QWidget *(InfoDialogFrame *)>> steps[] = {
            {QStringLiteral("TowerInfoDialog"), tile(&AppLocalizations::tower)},
            {QStringLiteral("FloorInfoDialog"), tile(&AppLocalizations::floor)},
            {QStringLiteral("RoomInfoDialog"), tile(&AppLocalizations::room)},
            {QStringLiteral("DeviceTypeInfoDialog"), tile(&AppLocalizations::device)},
            {QStringLiteral("DeviceListInfoDialog"), card("^deviceType_")},
            {QStringLiteral("DeviceInfoDialog"), card("^device_")},
        };
        for (const auto &[name, opener] : steps) {
            tap(opener(dialog));
            dialog = top();
            // Comparing names first tells a tap that opened nothing, or the wrong dialog, from a
            // dialog that reads badly.
            QCOMPARE(dialog->objectName(), name);
            check(dialog);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The device's ticket tiles in German: "Geschlossenes Ticket" is one
    // word wider than the tile at the usual size; it shrinks and wraps whole.
    void ticketTilesReadWholeInGerman()
    {
        MapEnv env(_ops);
        env.loaded();
        const QLocale german(QLocale::German);
        QLocale::setDefault(german);
        const auto restore =
            qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        l10n::LocalizationScope::install(&env.stack, german);
        env.stack.resize(390, 800);
        env.stack.show();
        building_info::open(new DeviceInfoDialog(9, QStringLiteral("Plant Room"), QStringLiteral("a, b")));
        auto *device = qobject_cast<DeviceInfoDialog *>(env.navigator->openDialogs().last());
        QTRY_VERIFY_WITH_TIMEOUT(device->content(), 10000);
        QApplication::processEvents();
        // The tile is named after its caption, so finding it also shows that the German text is in
        // use.
        auto *closed = device->findChild<QWidget *>(QStringLiteral("tile_Geschlossenes Ticket"));
        QVERIFY(closed);
        const QStringList faults = cutOrOverlapping(closed);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // cutOrOverlapping() compares a label with its own size and with other texts, not with the
        // tile around it. This catches one that is whole but sticks out of the tile.
        for (QLabel *label : closed->findChildren<QLabel *>())
            QVERIFY(closed->rect().contains(QRect(label->mapTo(closed, QPoint()), label->size())));
    }

    // The device's rows at a phone's width (390 px): each label keeps to its
    // half, a label longer than it ("Werttypkategorie" in German) wraps
    // inside it, and every value starts where the others do. In Arabic the
    // label takes the right half; there, as in every language, the numbers
    // of the count tiles stand over the start of their captions, on the
    // reading side (in Arabic a plain label put them at the left).
    void rowsKeepTheirHalvesAndTilesReadFromTheirStart_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::newRow("de") << "de" << false;
        QTest::newRow("de dark") << "de" << true;
        QTest::newRow("ar") << "ar" << false;
        QTest::newRow("en") << "en" << false;
    }
    void rowsKeepTheirHalvesAndTilesReadFromTheirStart()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        MapEnv env(_ops);
        env.loaded();
        const QLocale locale(language);
        const auto look = useLook(env, locale, dark);
        // useLook() sets language and theme but not the direction, which dialogs as separate
        // windows take from the application.
        QGuiApplication::setLayoutDirection(locale.textDirection());
        const auto leftToRight = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        const bool rightToLeft = locale.textDirection() == Qt::RightToLeft;
        env.stack.resize(390, 800);
        env.stack.show();
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));

        // The building's count tiles.
        building_info::showBuildingInfo(harbourview());
        auto *building = qobject_cast<BuildingInfoDialog *>(env.navigator->openDialogs().last());
        QVERIFY(building);
        QTRY_VERIFY_WITH_TIMEOUT(building->content(), 10000);
        QApplication::processEvents();
        int tiles = 0;
        for (QFrame *tile : building->findChildren<QFrame *>(QRegularExpression(QStringLiteral("^tile_")))) {
            // The number, then its caption.
            const auto labels = tile->findChildren<QLabel *>();
            QCOMPARE(labels.size(), 2);
            QLabel *value = labels.at(0);
            QLabel *caption = labels.at(1);
            QCOMPARE(value->objectName(), QStringLiteral("highlightValue"));
            ++tiles;
            // Number and caption are both held to the reading side. The comparison is strict, so a
            // centred text with equal gaps fails.
            for (QLabel *label : {value, caption}) {
                const testsupport::InkGaps gaps = testsupport::inkGaps(label);
                QVERIFY2(gaps.left >= 0 && (rightToLeft ? gaps.right < gaps.left : gaps.left < gaps.right),
                         qPrintable(QStringLiteral("%1 of \"%2\": %3 at the left, %4 at the right")
                                        .arg(label->text(), caption->text())
                                        .arg(gaps.left)
                                        .arg(gaps.right)));
            }
        }
        // A loop over no tiles would pass unseen; this makes sure there was something to check.
        QVERIFY(tiles >= 4);
        QVERIFY(testsupport::shoot(building, QStringLiteral("building_tiles_%1").arg(tag)));

        // The device's rows.
        building_info::open(new DeviceInfoDialog(9, QStringLiteral("Plant Room"), QStringLiteral("a, b")));
        auto *device = qobject_cast<DeviceInfoDialog *>(env.navigator->openDialogs().last());
        QVERIFY(device);
        QTRY_VERIFY_WITH_TIMEOUT(device->content(), 10000);
        QApplication::processEvents();
        // Each row: its label, then its value.
        QList<QLabel *> titles;
        QList<QLabel *> values;
        // Each row widget has this object name and holds exactly two labels, title first, which
        // keeps the two lists in step by index.
        for (QWidget *row : device->findChildren<QWidget *>(QStringLiteral("ending"))) {
            const auto labels = row->findChildren<QLabel *>();
            QCOMPARE(labels.size(), 2);
            titles << labels.at(0);
            values << labels.at(1);
        }
        QVERIFY(titles.size() >= 8);
        // Positions are taken in the dialog's coordinates because each label's own x is relative
        // to its row.
        const auto leftOf = [device](QWidget *widget) { return widget->mapTo(device, QPoint(0, 0)).x(); };
        // The first row's value sets the column that the other rows must share.
        const int valuesAt = leftOf(values.first());
        bool longLabel = false;
        for (qsizetype i = 0; i < titles.size(); ++i) {
            QLabel *title = titles.at(i);
            QLabel *value = values.at(i);
            const QString where = title->text() + QStringLiteral(" | ") + value->text();
            QVERIFY2(
                leftOf(value) == valuesAt,
                qPrintable(
                    QStringLiteral("%1: value at %2, not %3").arg(where).arg(leftOf(value)).arg(valuesAt)));
            // One pixel of difference is allowed for an odd width: 301 px can only be split into
            // 150 and 151.
            QVERIFY2(
                qAbs(title->width() - value->width()) <= 1,
                qPrintable(
                    QStringLiteral("%1: %2 and %3 wide").arg(where).arg(title->width()).arg(value->width())));
            QVERIFY2(rightToLeft ? leftOf(title) > leftOf(value) : leftOf(title) < leftOf(value),
                     qPrintable(where));
            const QFontMetrics metrics(title->font());
            for (const QString &word : title->text().split(
                     QRegularExpression(QStringLiteral("[\\s\\x{200B}]+")), Qt::SkipEmptyParts))
                QVERIFY2(metrics.horizontalAdvance(word) <= title->contentsRect().width(), qPrintable(where));
            // Measures the title with its zero-width break points taken out, as one line. If that
            // is wider than its half, the label had to wrap. The removal works on a copy of the
            // text and leaves the label unchanged.
            longLabel = longLabel || metrics.horizontalAdvance(title->text().remove(QChar(0x200B))) >
                                         title->contentsRect().width();
        }
        const QStringList faults = cutOrOverlapping(device);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        if (language == QLatin1String("de")) {
            // "Werttypkategorie" does not fit its half at this width: it is the case at hand.
            QVERIFY(longLabel);
            // Makes sure the long word is really among the rows; otherwise another title could
            // have satisfied the check above.
            bool found = false;
            for (QLabel *title : titles)
                found = found || title->text().remove(QChar(0x200B)) == QStringLiteral("Werttypkategorie");
            QVERIFY(found);
        }
        QVERIFY(testsupport::shoot(device, QStringLiteral("device_rows_%1").arg(tag)));
    }

    // The attributes that match a search stand at the top of the list, not
    // under the room the whole list took.
    void attributeSearchShowsMatchesAtTheTop()
    {
        MapEnv env(_ops);
        env.loaded();
        env.stack.show();
        const Building building = harbourview();
        building_info::open(new BuildingInformationDialog(building));
        auto *dialog = qobject_cast<InfoDialogFrame *>(env.navigator->openDialogs().last());
        QTRY_VERIFY_WITH_TIMEOUT(dialog->content(), 10000);
        auto *scroll = dialog->content()->findChild<QScrollArea *>();
        QVERIFY(scroll);
        // Gives visible labels only, so a row hidden by the search counts as absent even if its
        // widget still exists.
        const auto labelOf = [dialog](const QString &text) -> QLabel * {
            for (QLabel *label : dialog->findChildren<QLabel *>())
                if (label->text() == text && label->isVisibleTo(dialog))
                    return label;
            return nullptr;
        };
        // The distance from the top of the visible list area, not of the scrolled content. A value
        // under 30 px means the row stands first.
        const auto topOf = [scroll](QWidget *widget) {
            return widget->mapTo(scroll->viewport(), QPoint()).y();
        };
        QTRY_VERIFY(labelOf(QStringLiteral("Building name")));
        QVERIFY(topOf(labelOf(QStringLiteral("Building name"))) < 30);
        // Matches the beginning of "Fire certificate expiry" and of no "Building name", so one row
        // must appear and the other go.
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("attributeSearch")),
                         QStringLiteral("fire"));
        QTRY_VERIFY(labelOf(QStringLiteral("Fire certificate expiry")));
        QVERIFY(!labelOf(QStringLiteral("Building name")));
        // Retried because the remaining rows may move up only when the layout has run after the
        // filtering.
        QTRY_VERIFY2(topOf(labelOf(QStringLiteral("Fire certificate expiry"))) < 30,
                     qPrintable(QString::number(topOf(labelOf(QStringLiteral("Fire certificate expiry"))))));
        shoot(env, QStringLiteral("attribute_search"));
    }

    // The level buttons show their count and name whole in every language.
    void levelButtonsReadWhole_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"en", "de", "ar", "fr", "es", "nl"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void levelButtonsReadWhole()
    {
        QFETCH(QString, language);
        MapEnv env(_ops);
        const QLocale locale(language);
        QLocale::setDefault(locale);
        const auto restore =
            qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        l10n::LocalizationScope::install(&env.stack, locale);
        BuildingMapPage *page = openMobileMap(env, QSize(390, 800));
        QTRY_COMPARE_WITH_TIMEOUT(env.controller().markers.size(), 4, 10000);
        QApplication::processEvents();
        const AppLocalizations &texts = localizedTexts(page);
        // Pairs each button's object name with the count from the server's list and the name in
        // the current language.
        const struct {
            const char *button;
            QString count;
            QString name;
        } levels[] = {{"buildingLevel", QStringLiteral("10"), texts.building()},
                      {"cityLevel", QStringLiteral("6"), texts.cities()},
                      {"countryLevel", QStringLiteral("4"), texts.countries()}};
        for (const auto &level : levels) {
            QToolButton *button = page->view()->levelButton(QLatin1String(level.button));
            // Nothing the button draws itself is cut short.
            QVERIFY2(button->text().isEmpty() || button->sizeHint().width() <= button->width(),
                     qPrintable(button->text()));
            // The count and the name are labels inside the button, so they are checked separately
            // from the text the button paints.
            const QStringList faults = cutOrOverlapping(button);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
            auto *count = button->findChild<QLabel *>(QStringLiteral("levelCount"));
            auto *name = button->findChild<QLabel *>(QStringLiteral("levelName"));
            QVERIFY(count && name);
            QCOMPARE(count->text(), level.count);
            QCOMPARE(name->text(), level.name);
            // The label can be whole in itself and still reach beyond the button, so its rectangle
            // is compared too.
            QVERIFY(button->rect().contains(QRect(name->mapTo(button, QPoint()), name->size())));
        }
        QToolButton *mapType = page->view()->mapTypeButton();
        // Its text has two lines, the word for layers and the type, so the height can fall short
        // as well as the width.
        QVERIFY2(mapType->sizeHint().width() <= mapType->width() &&
                     mapType->sizeHint().height() <= mapType->height(),
                 qPrintable(mapType->text()));
        testsupport::shoot(&env.stack, QStringLiteral("building_map_levels_%1").arg(language));
        platform::setMapViewFactory({});
    }

    // The more-information dialog in a window of a phone's width (390 px):
    // the whole dialog stands inside the window with its margin on either
    // side, so its name and its rows read from their first letter to their
    // last.
    void attributesDialogFitsANarrowWindow_data() { addLookRows("en"); }
    void attributesDialogFitsANarrowWindow()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        MapEnv env(_ops);
        env.loaded();
        const auto restore = useLook(env, QLocale(language), dark);
        env.stack.resize(390, 800);
        env.stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&env.stack));
        building_info::showBuildingInfo(harbourview());
        auto *building = qobject_cast<InfoDialogFrame *>(env.navigator->openDialogs().last());
        QTRY_VERIFY_WITH_TIMEOUT(building->content(), 10000);
        building->findChild<QPushButton *>(QStringLiteral("moreInformation"))->click();
        auto *more = qobject_cast<BuildingInformationDialog *>(env.navigator->openDialogs().last());
        QVERIFY(more);
        QTRY_VERIFY_WITH_TIMEOUT(more->content(), 10000);
        QApplication::processEvents();
        // The dialog is a separate window, so both rectangles are taken in screen coordinates.
        const QRect window(env.stack.mapToGlobal(QPoint()), env.stack.size());
        // In a window 390 px wide the dialog may take at most 390 - 30 = 360, which leaves 15 on
        // either side when centred. The check asks for 14, to allow the pixel lost in rounding.
        const QRect dialog = more->frameGeometry();
        // Centred with the margin on either side (a pixel less where the
        // centre falls between two).
        QVERIFY2(window.adjusted(14, 14, -14, -14).contains(dialog) && dialog.width() <= window.width() - 30,
                 qPrintable(QStringLiteral("dialog %1,%2 %3x%4 in window %5,%6 %7x%8")
                                .arg(dialog.x())
                                .arg(dialog.y())
                                .arg(dialog.width())
                                .arg(dialog.height())
                                .arg(window.x())
                                .arg(window.y())
                                .arg(window.width())
                                .arg(window.height())));
        // Its name, the search field and an attribute row, whole on the window.
        const QStringList parts{QStringLiteral("dialogName"), QStringLiteral("attributeSearch"),
                                QStringLiteral("attributeRows")};
        for (const QString &name : parts) {
            auto *part = more->findChild<QWidget *>(name);
            QVERIFY2(part && part->isVisible(), qPrintable(name));
            // Being visible is not enough: a part reaching past the window's edge would still
            // count as visible, so its whole rectangle must lie within.
            QVERIFY2(window.contains(QRect(part->mapToGlobal(QPoint()), part->size())), qPrintable(name));
        }
        const QStringList faults = cutOrOverlapping(more);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QVERIFY(testsupport::shootImage(windowWithDialogs(env),
                                        QStringLiteral("building_attributes_narrow_%1")
                                            .arg(QString::fromLatin1(QTest::currentDataTag())
                                                     .replace(QLatin1Char(' '), QLatin1Char('_')))));
    }

    // A language switch while the map is on show: the level buttons, the
    // map-type button, the search hint and the retry button speak the new
    // language at once, on the map as it is (not built again for it).
    void floatingButtonsFollowALiveLanguageSwitch_data() { addLookRows("de"); }
    void floatingButtonsFollowALiveLanguageSwitch()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        MapEnv env(_ops);
        // Starts in English in the row's theme; the row's language comes in later, while the page
        // is open.
        const auto restore = useLook(env, QLocale(QLocale::English, QLocale::UnitedStates), dark);
        BuildingMapPage *page = openMobileMap(env, QSize(390, 800));
        QTRY_COMPARE_WITH_TIMEOUT(env.controller().markers.size(), 4, 10000);
        BuildingMapView *view = page->view();
        // Looks the label up at each call, so it also holds if a switch should replace the labels.
        const auto levelName = [view](const char *level) {
            return view->levelButton(QLatin1String(level))
                ->findChild<QLabel *>(QStringLiteral("levelName"))
                ->text();
        };
        QCOMPARE(levelName("countryLevel"), QStringLiteral("Countries"));
        const auto standInMap = [view]() -> QLabel * {
            for (QLabel *label : view->mapArea()->findChildren<QLabel *>())
                if (label->text().startsWith(QLatin1String("map at")))
                    return label;
            return nullptr;
        };
        // Kept as the identity of the map widget, to be compared after the switch.
        QLabel *map = standInMap();
        QVERIFY(map);

        // Changes the scope that useLook() installed on the stack instead of installing a new one,
        // which is what makes this a switch under a living page.
        l10n::LocalizationScope::on(&env.stack)->setLocale(QLocale(language));
        const AppLocalizations &texts = localizedTexts(view);
        // Makes sure the language really changed; without it the comparisons below could pass on
        // English texts.
        QVERIFY(texts.countries() != QStringLiteral("Countries"));
        QCOMPARE(levelName("buildingLevel"), texts.building());
        QCOMPARE(levelName("cityLevel"), texts.cities());
        QCOMPARE(levelName("countryLevel"), texts.countries());
        QVERIFY2(view->mapTypeButton()->text().startsWith(texts.layers() + QLatin1Char('\n')),
                 qPrintable(view->mapTypeButton()->text()));
        QCOMPARE(view->searchField()->placeholderText(), texts.searchBuilding());
        // Read although this load succeeded: the button must be ready in the new language before a
        // failure shows it.
        QCOMPARE(view->retryButton()->text(), texts.refresh());
        // The same pointer means the map widget was kept. A rebuilt one would lose the user's
        // position and zoom.
        QCOMPARE(standInMap(), map);
        const QStringList faults = cutOrOverlapping(view->levelButton(QStringLiteral("countryLevel")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QVERIFY(testsupport::shoot(&env.stack, QStringLiteral("building_map_switched_%1")
                                                   .arg(QString::fromLatin1(QTest::currentDataTag())
                                                            .replace(QLatin1Char(' '), QLatin1Char('_')))));
        platform::setMapViewFactory({});
    }

private:
    // Pictures the window and then each open dialog on its own, because the window's picture does
    // not contain them. The dialog's object name is added so that several open at once do not
    // overwrite each other.
    void shoot(MapEnv &env, const QString &name)
    {
        testsupport::shoot(&env.stack, QStringLiteral("building_map_%1").arg(name));
        for (QDialog *dialog : env.navigator->openDialogs())
            testsupport::shoot(dialog, QStringLiteral("building_map_%1_%2").arg(name, dialog->objectName()));
    }
};

// Provides main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestBuildingMap)
#include "test_building_map.moc"

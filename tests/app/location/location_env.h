/*
 * Prepares the stored login, server state, API client and repository in one constructor, then
 * gives the registry a factory for each of three controllers. The factories capture the same
 * repository pointer, so the controllers share its data. annual() and monthly() look a controller
 * up by type, bodies() shows what was sent, and signIns counts the requests to sign in.
 */
#pragma once

// A signed-in session against the local operations server, with the
// location features registered as the binding registers them: the shared
// power usage repository and its controllers, found by type. The server
// answers from its fixtures unless a test sets a reply.

#include "app/controller/location/annual_power_usage_controller.h"
#include "app/controller/location/daily_power_usage_controller.h"
#include "app/controller/location/monthly_power_usage_controller.h"
#include "app/data/repository/location/annual_power_usage_repository.h"
#include "app/data/session_fixture.h"
#include "app/navigation/route_arguments.h"

#include <QTest>

#include <boost/json.hpp>

namespace locationtest {

class LocationEnv {
public:
    explicit LocationEnv(testsupport::OpsFixture &ops, MonthlyPowerUsageController::Clock clock = {}) : ops(ops)
    {
        session.pointAt(ops);
        session.prefs->set(pref_keys::login, true);
        session.prefs->set(pref_keys::userId, 9);
        session.setToken(QStringLiteral("tok"));
        // The callback writes to this object, so the environment must live as long as a sign-in
        // can still be triggered.
        BaseController::setSignInNavigation([this] { ++signIns; });
        // The fixture belongs to the caller and can still hold replies and requests of an earlier
        // test, which bodies() would return too.
        ops.server.clearOverrides();
        ops.server.clearRequests();
        client = std::make_shared<MyApiClient>();
        repository = std::make_shared<AnnualPowerUsageRepository>(
            std::make_shared<AnnualPowerUsageService>(client, session.prefs));
        // An empty clock tests as false, so the date is then fixed at 14 December 2026 and results
        // do not depend on the day of the run.
        const auto today = clock ? clock : MonthlyPowerUsageController::Clock([] { return QDate(2026, 12, 14); });
        core::Registry::lazyPut<AnnualPowerUsageController>([r = repository] {
            auto controller = core::makeShared<AnnualPowerUsageController>(r);
            controller->onInit();
            return controller;
        });
        core::Registry::lazyPut<MonthlyPowerUsageController>([r = repository, today] {
            auto controller =
                core::makeShared<MonthlyPowerUsageController>(r, navigation::RouteArguments::current(), today);
            controller->onInit();
            return controller;
        });
        // Unlike the other two factories, this one does not call onInit().
        core::Registry::lazyPut<DailyPowerUsageController>(
            [r = repository] { return core::makeShared<DailyPowerUsageController>(r); });
    }

    AnnualPowerUsageController &annual() { return core::Registry::find<AnnualPowerUsageController>(); }
    MonthlyPowerUsageController &monthly(const QVariantMap &arguments = {})
    {
        // The scope must be open before the lookup, because the factory reads the current route
        // arguments while it builds the controller.
        navigation::RouteArguments::Scope route(arguments);
        return core::Registry::find<MonthlyPowerUsageController>();
    }

    // The JSON bodies sent to an endpoint, in order, as compact text.
    QStringList bodies(const QString &endpoint) const
    {
        QStringList sent;
        for (const auto &request : ops.server.requestsTo(endpoint))
            sent << QString::fromUtf8(request.body);
        return sent;
    }

    testsupport::OpsFixture &ops;
    testsession::SessionFixture session;
    std::shared_ptr<MyApiClient> client;
    std::shared_ptr<AnnualPowerUsageRepository> repository;
    int signIns = 0;
};

inline ops::Reply json(const QByteArray &body, int delayMs = 0)
{
    ops::Reply reply = ops::Reply::json(body);
    reply.delayMs = delayMs;
    return reply;
}

} // namespace locationtest

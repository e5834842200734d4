#pragma once

// A signed-in session against the in-process operations server for the
// report tests: the preferences and secure store registered by type, the
// access token stored, the base URL pointed at the server, and one client.

#include "data/session_fixture.h"

#include "app/data/network/my_api_client.h"

#include <memory>

namespace reporttest {

struct ReportSession {
    ReportSession()
    {
        session.pointAt(ops);
        session.setToken(QStringLiteral("token-1"));
        session.prefs->set(pref_keys::login, true);
    }

    testsupport::OpsFixture ops;
    testsession::SessionFixture session;
    std::shared_ptr<MyApiClient> client = std::make_shared<MyApiClient>();
};

} // namespace reporttest

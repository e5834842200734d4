#pragma once

// Start-up as the benchmarks run it: over preferences of their own, with a
// secure store in memory that holds the session's token, so that a stored
// session starts signed in, as with a keyring that keeps the token.

#include "app/core/registry.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/preference_keys.h"
#include "app/start_up.h"
#include "platform/fake_services.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace bench_support {

class BenchStartUp : public StartUp {
public:
    explicit BenchStartUp(std::shared_ptr<MySharedPreferences> preferences)
        : _preferences(std::move(preferences))
    {
    }

protected:
    std::shared_ptr<MySharedPreferences> loadPreferences() override { return _preferences; }
    // No platform credential store here (none answers in an empty home, and
    // the session would be dropped): memory that answers at once, holding
    // the token of the stored session.
    void registerStores(std::shared_ptr<MySharedPreferences> preferences) override
    {
        core::Registry::lazyPut<MySecureStorage>([preferences] {
            auto secrets = std::make_shared<MemorySecureStore>();
            secrets->setValue(QString::fromLatin1(secure_keys::accessToken), QStringLiteral("bench-token"));
            return std::make_shared<MySecureStorage>(secrets, preferences);
        });
        StartUp::registerStores(std::move(preferences));
    }

private:
    std::shared_ptr<MySharedPreferences> _preferences;
};

// Ends the benchmark where the application root dropped the stored session
// (it would measure the sign-in page instead of the signed-in start).
inline void requireSignedIn()
{
    if (core::Registry::find<MySharedPreferences>().get(pref_keys::login))
        return;
    std::fprintf(stderr, "The stored session was dropped at start-up: nothing signed in to measure\n");
    std::exit(2);
}

// The application's folders in HOME, a server set up (code 7) at host for
// user 1, signed in or not, and start-up run over them.
struct Session {
    explicit Session(bool signedIn, const QString &host = QStringLiteral("localhost:1"))
    {
        preferences->set(pref_keys::appVersionLast, StartUp::kCurrentVersion);
        preferences->set(pref_keys::host, true);
        preferences->set(pref_keys::hostName, host);
        preferences->set(pref_keys::code, 7);
        preferences->set(pref_keys::login, signedIn);
        preferences->set(pref_keys::userId, 1);
        QCoro::waitFor(startUp.run());
    }

    QString path = qEnvironmentVariable("HOME");
    std::shared_ptr<MySharedPreferences> preferences =
        std::make_shared<MySharedPreferences>(path + QStringLiteral("/prefs.ini"));
    platform::PlatformFakes fakes{path + QStringLiteral("/docs")};
    BenchStartUp startUp{preferences};
};

} // namespace bench_support

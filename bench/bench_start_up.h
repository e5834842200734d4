#pragma once

// Start-up as the benchmarks run it: over preferences of their own, with a
// credential store in memory.

#include "app/core/registry.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/preference_keys.h"
#include "app/start_up.h"
#include "platform/fake_services.h"

#include <QString>

#include <qcoro/qcorotask.h>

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
    // No platform credential store here: one in memory that holds a token,
    // so that a signed-in session stands.
    void registerStores(std::shared_ptr<MySharedPreferences> preferences) override
    {
        auto secrets = std::make_shared<MemorySecureStore>();
        secrets->setValue(QString::fromLatin1(secure_keys::accessToken), QStringLiteral("bench-token"));
        // Put first: the start-up's own store is then not registered.
        core::Registry::lazyPut<MySecureStorage>(
            [secrets] { return std::make_shared<MySecureStorage>(secrets); });
        StartUp::registerStores(std::move(preferences));
    }

private:
    std::shared_ptr<MySharedPreferences> _preferences;
};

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

#pragma once

// Shared set-up of the request-road tests: a preferences file and an
// in-memory secure store registered by type, the base URL pointed at the
// local operations server, and a way to run a request task to its outcome.

#include "app/controller/base_controller.h"
#include "app/core/registry.h"
#include "app/data/network/api_exceptions.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/static_storage_functions.h"
#include "support/ops_fixture.h"

#include <QCoroTask>
#include <QTemporaryDir>

namespace testsession {

// Preferences in a file of the folder that is removed only once the last
// holder has let the preferences go: they write their file when they end, and
// a holder that outlives its fixture would otherwise make the folder again
// after it was removed, outside anything that is cleaned up.
inline std::shared_ptr<MySharedPreferences> preferencesIn(std::shared_ptr<QTemporaryDir> folder)
{
    auto *preferences = new MySharedPreferences(folder->filePath(QStringLiteral("prefs.ini")));
    return std::shared_ptr<MySharedPreferences>(preferences,
                                                [folder](MySharedPreferences *ended) { delete ended; });
}

class SessionFixture {
public:
    SessionFixture()
    {
        core::Registry::reset();
        BaseController::clearSessionControllers();
        BaseController::setSignInNavigation({});
        BaseController::registerSignOutCallback();
        prefs = preferencesIn(_folder);
        secrets = std::make_shared<MemorySecureStore>();
        core::Registry::lazyPut<MySharedPreferences>([p = prefs] { return p; });
        core::Registry::lazyPut<MySecureStorage>(
            [s = secrets, p = prefs] { return std::make_shared<MySecureStorage>(s, p); });
    }
    ~SessionFixture()
    {
        core::Registry::reset();
        BaseController::clearSessionControllers();
        BaseController::setSignInNavigation({});
    }

    void pointAt(const testsupport::OpsFixture &ops) { SessionValues::current().baseUrl = ops.baseUrl(); }
    void setToken(const QString &token)
    {
        secrets->setValue(QString::fromLatin1(secure_keys::accessToken), token);
    }
    std::optional<QString> token() const
    {
        return secrets->value(QString::fromLatin1(secure_keys::accessToken));
    }

private:
    std::shared_ptr<QTemporaryDir> _folder = std::make_shared<QTemporaryDir>();

public:
    // The folder of the preferences file; other files of the test may go in it.
    QTemporaryDir &dir = *_folder;
    std::shared_ptr<MySharedPreferences> prefs;
    std::shared_ptr<MemorySecureStore> secrets;
};

template <class T> struct Outcome {
    std::optional<T> value;
    std::optional<QString> apiMessage;        // an ApiExceptions
    std::optional<RequestError> requestError; // the client's own failure
    std::optional<QString> otherError;        // anything else
};

template <class T> QCoro::Task<Outcome<T>> catching(QCoro::Task<T> task)
{
    Outcome<T> out;
    try {
        out.value = co_await std::move(task);
    } catch (const ApiExceptions &error) {
        out.apiMessage = error.message;
    } catch (const RequestError &error) {
        out.requestError = error;
    } catch (const std::exception &error) {
        out.otherError = QString::fromUtf8(error.what());
    }
    co_return out;
}

// Runs the task to its end in a nested event loop.
template <class T> Outcome<T> run(QCoro::Task<T> task)
{
    return QCoro::waitFor(catching(std::move(task)));
}

} // namespace testsession

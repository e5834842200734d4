#pragma once

// A process-like set-up for box tests: documents in a temporary folder, the
// preferences holder in the registry, the fifteen holders registered and
// the store with its adapters ready.

#include "app/core/registry.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/box_functions.h"
#include "app/helpers/get_functions.h"
#include "boxstore/box_error.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"
#include "platform/fake_services.h"

#include <QDir>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// Runs openBoxes to its end and gives its failure text, if any. (waitFor
// itself never returns when the awaited task throws.)
inline std::optional<QString> openBoxesFailure()
{
    const auto run = []() -> QCoro::Task<std::optional<QString>> {
        try {
            co_await box_functions::openBoxes();
        } catch (const boxstore::BoxError &error) {
            co_return error.message();
        }
        co_return std::nullopt;
    };
    return QCoro::waitFor(run());
}

class BoxTestEnv {
public:
    explicit BoxTestEnv(int serverCode = 12, int userId = 5)
        : fakes(dir.path() + QStringLiteral("/documents"))
    {
        core::Registry::reset();
        QDir().mkpath(dir.path() + QStringLiteral("/documents"));
        preferences = std::make_shared<MySharedPreferences>(dir.path() + QStringLiteral("/prefs.ini"));
        preferences->setInt(QStringLiteral("code"), serverCode);
        preferences->setInt(QStringLiteral("user_id"), userId);
        core::Registry::put<MySharedPreferences>(preferences, true);
        get_functions::registerGet();
        QCoro::waitFor(box_functions::registerBoxAdapters());
    }
    ~BoxTestEnv() { core::Registry::reset(); }

    QString storeFolder() const
    {
        return dir.path() + QStringLiteral("/documents/") + boxstore::kStoreFolderName;
    }
    boxstore::BoxStore &store() const { return core::Registry::find<boxstore::BoxStore>(); }

    QTemporaryDir dir;
    platform::PlatformFakes fakes;
    std::shared_ptr<MySharedPreferences> preferences;
};

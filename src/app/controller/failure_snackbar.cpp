#include "app/controller/failure_snackbar.h"

#include "app/controller/base_controller.h"
#include "app/core/registry.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/navigator.h"

#include <QStackedWidget>

namespace failure_snackbar {

void show(const QString &message)
{
    if (BaseController::isSigningOut() || !core::Registry::isRegistered<MySharedPreferences>() ||
        !core::Registry::find<MySharedPreferences>().get(pref_keys::login))
        return;
    if (!core::Registry::isRegistered<navigation::Navigator>())
        return;
    auto &navigator = core::Registry::find<navigation::Navigator>();
    const AppLocalizations *texts = AppLocalizations::of(navigator.stack());
    navigator.showSnackbar(texts ? texts->failed() : QStringLiteral("Failed!"), message);
}

} // namespace failure_snackbar

/*
 * Shows a background failure as a snackbar on the registered navigator. Both overloads pass
 * through shownOn(), which decides whether anything may appear, and then take the title from the
 * language table of the navigator's stack.
 */
#include "app/controller/failure_snackbar.h"

#include "app/controller/base_controller.h"
#include "app/core/registry.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/navigator.h"

#include <QStackedWidget>

#include <memory>

namespace failure_snackbar {

namespace {

// The navigator to show on, or null when nothing is to be shown.
navigation::Navigator *shownOn()
{
    // The order of these tests matters: the login preference is looked up only once the
    // preferences are known to be registered.
    if (BaseController::isSigningOut() || !core::Registry::isRegistered<MySharedPreferences>() ||
        !core::Registry::find<MySharedPreferences>().get(pref_keys::login))
        return nullptr;
    if (!core::Registry::isRegistered<navigation::Navigator>())
        return nullptr;
    return &core::Registry::find<navigation::Navigator>();
}

} // namespace

void show(const QString &message)
{
    if (navigation::Navigator *navigator = shownOn()) {
        const AppLocalizations *texts = AppLocalizations::of(navigator->stack());
        navigator->showSnackbar(texts ? texts->failed() : QStringLiteral("Failed!"), message);
    }
}

void show(QString (AppLocalizations::*message)() const)
{
    if (navigation::Navigator *navigator = shownOn()) {
        const AppLocalizations *texts = AppLocalizations::of(navigator->stack());
        std::unique_ptr<AppLocalizations> english;
        // Without a table for the stack, the English one stands in. The local pointer owns it, so
        // it has to live until both texts have been read.
        if (!texts) {
            english = lookupAppLocalizations(QLocale(QLocale::English));
            texts = english.get();
        }
        navigator->showSnackbar(texts->failed(), (texts->*message)());
    }
}

} // namespace failure_snackbar

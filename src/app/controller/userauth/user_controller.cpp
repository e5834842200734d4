/*
 * Copies the profile preferences into members, signalling those that differ from the current
 * value, and leaves the logout to a dialog of the navigator.
 */
#include "app/controller/userauth/user_controller.h"

#include "app/data/shared/my_shared_preferences.h"
#include "app/navigation/navigator.h"

namespace {

// The field is stored before the signal goes out, so a slot that calls the getter reads the new
// value. An empty name in a fresh controller equals the field and emits nothing.
template <class T, class Signal>
void assign(UserController *controller, T &field, const T &value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    emit(controller->*signal)(value);
}

} // namespace

void UserController::onInit()
{
    BaseController::onInit();
    setBusy(true);
    const MySharedPreferences &prefs = preferences();
    assign(this, _name, prefs.get(pref_keys::name), &UserController::nameChanged);
    assign(this, _profileImage, prefs.get(pref_keys::profileImage), &UserController::profileImageChanged);
    assign(this, _title, prefs.get(pref_keys::title), &UserController::titleChanged);
    assign(this, _companyDetail, prefs.get(pref_keys::companyDetail), &UserController::companyDetailChanged);
    assign(this, _userLoginId, prefs.get(pref_keys::userLoginId), &UserController::userLoginIdChanged);
    setBusy(false);
}

void UserController::logout()
{
    // Without a registered navigator nothing happens, as no confirmation can be asked.
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showLogoutDialog(this,
                                                                       [this] { return makeLogout(true); });
}

#include "app/controller/base_controller.h"

#include "app/controller/userauth/logout_controller.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/home_modules_list_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/operator_report_model_box.h"
#include "app/data/box/report_drill_down_model_box.h"
#include "app/data/box/reservation_view_tab_container_model_box.h"
#include "app/data/box/reservation_view_tab_group_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/box/user_module_privilege_model_box.h"
#include "app/data/network/api_exceptions.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/navigation/navigator.h"
#include "platform/share_service.h"

#include <QLoggingCategory>
#include <QPointer>

#include <vector>

Q_LOGGING_CATEGORY(lcSession, "brevalo.session")

namespace {

struct SessionController {
    std::type_index type;
    std::function<void()> deleter;
};

std::vector<SessionController> &sessionControllers()
{
    static std::vector<SessionController> controllers;
    return controllers;
}

std::function<void()> &signInNavigation()
{
    static std::function<void()> navigate;
    return navigate;
}

bool gSigningOut = false;

const QString kFieldRequired = QStringLiteral("Please this field must be filled");

} // namespace

BaseController::BaseController(QObject *parent)
    : QObject(parent), _preferences(core::Registry::findShared<MySharedPreferences>()),
      _secureStorage(core::Registry::findShared<MySecureStorage>())
{
}

BaseController::~BaseController() = default;

void BaseController::setBusy(bool busy)
{
    if (_busy == busy)
        return;
    _busy = busy;
    emit busyChanged(busy);
}

void BaseController::setSyncing(bool syncing)
{
    if (_syncing == syncing)
        return;
    _syncing = syncing;
    emit syncingChanged(syncing);
}

std::optional<QString> BaseController::emptyValidate(const QString &text)
{
    if (text.isEmpty())
        return kFieldRequired;
    return std::nullopt;
}

std::optional<QString> BaseController::emptyValidateObject(const QVariant &value)
{
    if (!value.isValid())
        return kFieldRequired;
    return std::nullopt;
}

void BaseController::addSessionControllerDeleter(std::type_index type, std::function<void()> deleter)
{
    auto &controllers = sessionControllers();
    for (const auto &controller : controllers)
        if (controller.type == type)
            return;
    controllers.push_back({type, std::move(deleter)});
}

void BaseController::clearSessionControllers()
{
    sessionControllers().clear();
}

void BaseController::setSignInNavigation(std::function<void()> navigate)
{
    signInNavigation() = std::move(navigate);
}

bool BaseController::isSigningOut()
{
    return gSigningOut;
}

QCoro::Task<> BaseController::makeLogout(bool isAuthorized)
{
    if (gSigningOut)
        co_return;
    if (!isAuthorized && !_preferences->get(pref_keys::login))
        co_return;
    gSigningOut = true;
    QPointer<BaseController> self(this);
    setBusy(true);

    std::optional<QString> serverFailure;
    if (isAuthorized) {
        // The user asked to leave: the local sign-out follows whatever the
        // server answers, and also when it cannot be reached.
        try {
            co_await core::Registry::find<LogoutController>().makeLogoutFromServer();
        } catch (const ApiExceptions &error) {
            serverFailure = error.message;
        } catch (const std::exception &error) {
            qCWarning(lcSession) << "Server sign-out failed:" << error.what();
            serverFailure = QStringLiteral("Something went wrong : unknown");
        }
    }

    try {
        signOutLocally();
    } catch (const std::exception &error) {
        qCWarning(lcSession) << "Local sign-out incomplete:" << error.what();
    }
    if (self)
        self->setBusy(false);
    gSigningOut = false;

    if (signInNavigation())
        signInNavigation()();
    else
        qCWarning(lcSession) << "Signed out, but no sign-in page is set up to show";
    if (serverFailure && core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showSnackbar(QStringLiteral("Failed!"), *serverFailure);
}

void BaseController::signOutLocally()
{
    MySharedPreferences &prefs = core::Registry::find<MySharedPreferences>();
    for (const char *key : {pref_keys::login.name, pref_keys::moduleId, pref_keys::userId.name,
                            pref_keys::userLoginId.name, pref_keys::name.name, pref_keys::profileImage.name,
                            pref_keys::title.name, pref_keys::companyDetail.name, pref_keys::languageId.name})
        prefs.remove(QString::fromLatin1(key));
    // Not awaited: the removal completes in the background.
    core::Registry::find<MySecureStorage>().remove(QString::fromLatin1(secure_keys::accessToken));
    prefs.remove(QString::fromLatin1(pref_keys::tokenExpireAt.name));
    prefs.remove(QString::fromLatin1(pref_keys::userTimezone.name));
    platform::clearShareFolder();

    for (const auto &controller : sessionControllers())
        controller.deleter();
}

HomeModulesListModelBox &BaseController::moduleBox() const
{
    return core::Registry::find<HomeModulesListModelBox>();
}

ReservationViewTabContainerModelBox &BaseController::containerBox() const
{
    return core::Registry::find<ReservationViewTabContainerModelBox>();
}

ReservationViewTabGroupModelBox &BaseController::groupBox() const
{
    return core::Registry::find<ReservationViewTabGroupModelBox>();
}

OnDemandUserNotificationListModelBox &BaseController::definitionsBox() const
{
    return core::Registry::find<OnDemandUserNotificationListModelBox>();
}

OperatorReportModelBox &BaseController::operatorReportBox() const
{
    return core::Registry::find<OperatorReportModelBox>();
}

ReportDrillDownModelBox &BaseController::drillDownBox() const
{
    return core::Registry::find<ReportDrillDownModelBox>();
}

UserAlertNotificationModelBox &BaseController::alertBox() const
{
    return core::Registry::find<UserAlertNotificationModelBox>();
}

UserModulePrivilegeModelBox &BaseController::privilegeBox() const
{
    return core::Registry::find<UserModulePrivilegeModelBox>();
}

AppRemoteMessageModelBox &BaseController::pushMessageBox() const
{
    return core::Registry::find<AppRemoteMessageModelBox>();
}

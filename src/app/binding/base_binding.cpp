/*
 * Builds the application's object graph from the bottom up in one pass of dependencies(): the HTTP
 * client, the services, the repositories on those services, then builders that hand the
 * repositories to controllers. Client, services and repositories are made at once, while a
 * controller is made only when the registry is asked for its type. The builders hold copies of the
 * shared pointers, so the repositories live on after dependencies() has returned and a rebuilt
 * controller meets the same instance. The last step lists the controller types to delete at
 * sign-out; their builders stay usable, so the next lookup starts with a new object.
 */
#include "app/binding/base_binding.h"

#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/alert/alert_attachment_controller.h"
#include "app/controller/alert/load_full_notification_alert_controller.h"
#include "app/controller/alert/user_alert_notification_list_controller.h"
#include "app/controller/dashboard/dashboard_controller.h"
#include "app/controller/dashboard/dashboard_definitions_sync.h"
#include "app/controller/dashboard/load_full_notification_image_controller.h"
#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/controller/dashboard/user_dashboard_controller.h"
#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/drawer/my_drawer_controller.h"
#include "app/controller/home_modules/home_modules_controller.h"
#include "app/controller/location/annual_power_usage_controller.h"
#include "app/controller/location/building_map_controller.h"
#include "app/controller/location/daily_power_usage_controller.h"
#include "app/controller/location/monthly_power_usage_controller.h"
#include "app/controller/notification/notificaiton_controller.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/controller/server/server_controller.h"
#include "app/controller/settings/settings_controller.h"
#include "app/controller/tickets/ticket_action_controller.h"
#include "app/controller/tickets/ticket_add_controller.h"
#include "app/controller/tickets/ticket_end_controller.h"
#include "app/controller/tickets/ticket_gallery_full_image_controller.h"
#include "app/controller/tickets/ticket_gallery_list_controller.h"
#include "app/controller/tickets/ticket_history_list_controller.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/controller/tickets/ticket_update_controller.h"
#include "app/controller/userauth/forgot_password_controller.h"
#include "app/controller/userauth/login_controller.h"
#include "app/controller/userauth/logout_controller.h"
#include "app/controller/userauth/post_sign_in_sync.h"
#include "app/controller/userauth/push_token_sender.h"
#include "app/controller/userauth/set_password_controller.h"
#include "app/controller/userauth/user_controller.h"
#include "app/core/registry.h"
#include "app/data/network/my_api_client.h"
#include "app/data/repository/access_reporting_repository.h"
#include "app/data/repository/advanced_report_repository.h"
#include "app/data/repository/alert_repository.h"
#include "app/data/repository/building_structure_source.h"
#include "app/data/repository/dashboard_repository.h"
#include "app/data/repository/home_modules/home_modules_repository.h"
#include "app/data/repository/home_modules/user_module_privilege_repository.h"
#include "app/data/repository/location/annual_power_usage_repository.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/data/repository/notification_repository.h"
#include "app/data/repository/operator_report_repository.h"
#include "app/data/repository/server/server_repository.h"
#include "app/data/repository/ticket_repository.h"
#include "app/data/repository/userauth/login_repository.h"
#include "app/data/repository/userauth/logout_repository.h"
#include "app/data/repository/userauth/set_password_repository.h"
#include "app/data/repository/userauth/user_login_repository.h"
#include "app/data/repository/view_tab/tab_repository.h"
#include "app/data/repository/view_tab/view_tab_repository.h"
#include "app/data/service/access_reporting/access_reporting_service.h"
#include "app/data/service/advanced_report_service.h"
#include "app/data/service/alert_service.h"
#include "app/data/service/dashboard_service.h"
#include "app/data/service/home_modules/home_module_service.h"
#include "app/data/service/home_modules/user_module_privilege_service.h"
#include "app/data/service/location/annual_power_usage_service.h"
#include "app/data/service/location/building_map_service.h"
#include "app/data/service/notification_service.h"
#include "app/data/service/operator_report_service.h"
#include "app/data/service/server/server_service.h"
#include "app/data/service/ticket_service.h"
#include "app/data/service/userauth/login_service.h"
#include "app/data/service/userauth/logout_service.h"
#include "app/data/service/userauth/set_password_service.h"
#include "app/data/service/userauth/user_login_service.h"
#include "app/data/service/view_tab/tab_service.h"
#include "app/data/service/view_tab/view_tab_service.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/navigation/route_arguments.h"

namespace {

// A controller is built at its first lookup and starts its work there.
template <class T, class... Args> void lazyController(Args... args)
{
    // The arguments are captured by value and copied again at each build, never moved out, because
    // the same builder runs once more after the controller has been deleted. For a repository
    // argument the copy in the closure is also what keeps the repository alive while no controller
    // exists.
    core::Registry::lazyPut<T>([args...] {
        std::shared_ptr<T> controller = core::makeShared<T>(args...);
        // Runs on the finished object but before the registry receives it, so whoever looks the
        // controller up gets one whose onInit() has already been called. Code in onInit() cannot
        // count on the registry knowing this instance yet.
        controller->onInit();
        return controller;
    });
}

// The controller of a page that takes route arguments: built with the
// arguments of the page that looks it up first (route_arguments.h).
template <class T, class... Args> void routeController(Args... args)
{
    // Differs from lazyController only in the last constructor argument. A controller registered
    // here must therefore take its route arguments after all the others, and a type that takes
    // none belongs in lazyController.
    core::Registry::lazyPut<T>([args...] {
        // current() is called inside the builder, so it reads the arguments at the lookup and not
        // at registration, when no page has been opened yet. A controller that already exists is
        // not built again, so it keeps the arguments of its first lookup until it is deleted.
        std::shared_ptr<T> controller = core::makeShared<T>(args..., navigation::RouteArguments::current());
        controller->onInit();
        return controller;
    });
}

} // namespace

// Works in layers: services, repositories, the sign-in sync, controller builders, and finally the
// sign-out list. A new feature follows the same path, with its service above its repository and
// its repository above the builder that captures it, since each is a local that has to exist
// before the next line can use it.
void BaseBinding::dependencies()
{
    // Must come before the services, which are handed this pointer as they are built. Built later,
    // it would leave them with a null client, since they receive the pointer's value and not the
    // member itself.
    _client = std::make_shared<MyApiClient>();
    // A refused session (401) in any feature repository signs out locally.
    BaseController::registerSignOutCallback();
    // Looked up once, so that the services below are all given the same preferences object. This
    // is the line that needs start-up to have registered the store holders first.
    const auto preferences = core::Registry::findShared<MySharedPreferences>();

    // The services do not depend on each other, so their order among themselves is free; they only
    // need the client and the preferences from above.
    const auto tabService = std::make_shared<TabService>(_client, preferences);
    const auto homeModuleService = std::make_shared<HomeModuleService>(_client, preferences);
    const auto userLoginService = std::make_shared<UserLoginService>(_client, preferences);
    const auto loginService = std::make_shared<LoginService>(_client, preferences);
    const auto logoutService = std::make_shared<LogoutService>(_client, preferences);
    const auto privilegeService = std::make_shared<UserModulePrivilegeService>(_client, preferences);
    const auto viewTabService = std::make_shared<ViewTabService>(_client, preferences);
    // The one service here that is given neither the shared client nor the preferences.
    const auto serverService = std::make_shared<ServerService>();
    const auto notificationService = std::make_shared<NotificationService>(_client, preferences);
    const auto setPasswordService = std::make_shared<SetPasswordService>(_client, preferences);
    const auto accessReportingService = std::make_shared<AccessReportingService>(_client, preferences);
    const auto operatorReportService = std::make_shared<OperatorReportService>(_client, preferences);
    const auto advancedReportService = std::make_shared<AdvancedReportService>(_client, preferences);
    // The building structure of the report filters, read through a plain service.
    const auto buildingStructure =
        std::make_shared<ServerBuildingStructure>(std::make_shared<BaseService>(_client, preferences));
    const auto alertService = std::make_shared<AlertService>(_client, preferences);
    const auto dashboardService = std::make_shared<DashboardService>(_client, preferences);
    const auto ticketService = std::make_shared<TicketService>(_client, preferences);
    const auto powerUsageService = std::make_shared<AnnualPowerUsageService>(_client, preferences);
    const auto buildingMapService = std::make_shared<BuildingMapService>(_client, preferences);

    // Each repository is given the one service of its feature. Controllers that share a
    // repository, such as the three power usage ones, are passed the same pointer below and so
    // work on one object instead of one each.
    const auto serverRepository = std::make_shared<ServerRepository>(serverService);
    const auto tabRepository = core::makeShared<TabRepository>(tabService);
    const auto homeModulesRepository = core::makeShared<HomeModulesRepository>(homeModuleService);
    const auto userLoginRepository = core::makeShared<UserLoginRepository>(userLoginService);
    const auto loginRepository = std::make_shared<LoginRepository>(loginService);
    const auto logoutRepository = std::make_shared<LogoutRepository>(logoutService);
    const auto privilegeRepository = core::makeShared<UserModulePrivilegeRepository>(privilegeService);
    const auto viewTabRepository = core::makeShared<ViewTabRepository>(viewTabService);
    const auto notificationRepository = std::make_shared<NotificationRepository>(notificationService);
    const auto setPasswordRepository = std::make_shared<SetPasswordRepository>(setPasswordService);
    const auto accessReportingRepository =
        std::make_shared<AccessReportingRepository>(accessReportingService);
    const auto operatorReportRepository = std::make_shared<OperatorReportRepository>(operatorReportService);
    const auto advancedReportRepository = std::make_shared<AdvancedReportRepository>(advancedReportService);
    const auto alertRepository = std::make_shared<AlertRepository>(alertService);
    const auto dashboardRepository = std::make_shared<DashboardRepository>(dashboardService);
    const auto ticketRepository = std::make_shared<TicketRepository>(ticketService);
    const auto powerUsageRepository = std::make_shared<AnnualPowerUsageRepository>(powerUsageService);
    const auto buildingMapRepository = std::make_shared<BuildingMapRepository>(buildingMapService);
    // One building repository for the map, the dashboard and the card-reader report.
    core::Registry::lazyPut<BuildingMapRepository>([buildingMapRepository] { return buildingMapRepository; });
    // The same instance goes to the drawer controller's builder below, so tabRepository() and the
    // drawer see one object.
    _tabRepository = tabRepository;
    // Unlike the controller builders, this one and its two neighbours return an object that
    // already exists. If the registry entry is deleted, the next lookup gives back the same
    // repository with whatever it holds, not a fresh one.
    core::Registry::lazyPut<NotificationRepository>(
        [notificationRepository] { return notificationRepository; });
    core::Registry::lazyPut<AlertRepository>([alertRepository] { return alertRepository; });

    // The sources are given by position, so their order has to match the fields of
    // PostSignInSync::Sources. The sync needs repositories from several features, which is why it
    // is built after all of them and before the sign-in builder that captures it. The alert,
    // notification and dashboard repositories are the same objects that the controllers below
    // receive, so what the sync does through them happens on shared instances.
    _sync = std::make_shared<PostSignInSync>(PostSignInSync::Sources{
        userLoginRepository, privilegeRepository, homeModulesRepository, viewTabRepository, alertRepository,
        std::make_shared<RepositoryPushTokenSender>(notificationRepository),
        std::make_shared<DashboardDefinitionsSync>(dashboardRepository)});

    lazyController<ServerController>(serverRepository);
    lazyController<HomeModulesController>();
    lazyController<LogoutController>(logoutRepository);
    LogoutController::registerServerSignOut();
    // Written out instead of using lazyController because the common code has to be set between
    // construction and onInit(). The sync is captured as a copy of the shared pointer; capturing
    // the member would capture this and tie the builder to the lifetime of the binding.
    core::Registry::lazyPut<LoginController>([loginRepository, sync = _sync] {
        auto controller = core::makeShared<LoginController>(loginRepository);
        // The callback gets the controller as a parameter. Capturing the shared pointer named
        // controller here would make the controller own itself through its own callback, and it
        // would never be freed.
        controller->setCommonCode([sync](LoginController &signIn) { return sync->commonCode(signIn); });
        controller->onInit();
        return controller;
    });
    lazyController<ForgotPasswordController>();
    lazyController<UserController>();
    // Gets the notification repository that also sends the push token after sign-in, so both go
    // through one object.
    lazyController<SettingsController>(notificationRepository);
    lazyController<SetPasswordController>(setPasswordRepository);
    lazyController<MyDrawerController>(tabRepository);
    lazyController<NotificationController>(alertRepository);
    // An alert list on the same repository that no screen shows yet.
    lazyController<UserAlertNotificationListController>(alertRepository);
    // The alert pages hand over their route arguments (the attachment's or the alert's id).
    routeController<AlertAttachmentController>(alertRepository);
    routeController<LoadFullNotificationAlertController>(alertRepository);
    lazyController<OnDemandUserNotificationListController>(dashboardRepository);
    lazyController<UserDashboardController>(dashboardRepository);
    lazyController<UserNotificationController>(dashboardRepository);
    lazyController<LoadFullNotificationImageController>(dashboardRepository);
    // The ten ticket controller types registered by this call are the same ten that end the
    // sign-out list below. A ticket controller added to one place is not added to the other by
    // itself.
    registerTicketControllers(ticketRepository);
    lazyController<OperatorReportController>(operatorReportRepository);
    lazyController<AdvancedReportingController>(advancedReportRepository);
    // The template deduces the captured types from the arguments, so the cast is what makes the
    // second one a pointer to the interface instead of to ServerBuildingStructure. The empty Clock
    // makes the controller's constructor fall back to the current date of the system.
    lazyController<AccessReportingController>(accessReportingRepository,
                                              std::shared_ptr<BuildingStructureSource>(buildingStructure),
                                              AccessReportingController::Clock());
    lazyController<BuildingMapController>(buildingMapRepository);
    lazyController<AnnualPowerUsageController>(powerUsageRepository);
    // The page that opens it hands over its route arguments (the usage alert's id).
    routeController<MonthlyPowerUsageController>(powerUsageRepository);
    lazyController<DailyPowerUsageController>(powerUsageRepository);
    lazyController<MonthlyPowerUsageComparisionController>();
    lazyController<DashboardController>(buildingMapRepository, DashboardController::Clock());

    // Deleted at sign-out, in this order.
    BaseController::addSessionController<HomeModulesController>();
    // Registering a builder above does not put its type on this list; each type deleted at
    // sign-out needs its own line. Since the types are deleted in the order of these lines, moving
    // one changes when its controller ends in relation to the others.
    BaseController::addSessionController<UserController>();
    // The sign-in form and its password start afresh after a sign-out.
    BaseController::addSessionController<LoginController>();
    // The only entry that asks for force; the others keep the default.
    BaseController::addSessionController<MyDrawerController>(/*force=*/true);
    BaseController::addSessionController<SettingsController>();
    BaseController::addSessionController<SetPasswordController>();
    BaseController::addSessionController<OperatorReportController>();
    BaseController::addSessionController<AdvancedReportingController>();
    BaseController::addSessionController<AccessReportingController>();
    BaseController::addSessionController<NotificationController>();
    // Its list is the signed-in user's alerts: the next user starts afresh.
    BaseController::addSessionController<UserAlertNotificationListController>();
    BaseController::addSessionController<AnnualPowerUsageController>();
    BaseController::addSessionController<MonthlyPowerUsageController>();
    BaseController::addSessionController<DashboardController>();
    BaseController::addSessionController<TicketListController>();
    BaseController::addSessionController<TicketStatusController>();
    BaseController::addSessionController<TicketGalleryListController>();
    BaseController::addSessionController<TicketGalleryFullImageController>();
    BaseController::addSessionController<TicketHistoryListController>();
    BaseController::addSessionController<TicketAddNewController>();
    BaseController::addSessionController<TicketUpdateController>();
    BaseController::addSessionController<TicketActionController>();
    BaseController::addSessionController<TicketCloseController>();
    BaseController::addSessionController<TicketCancelController>();
}

// Uses no member of the binding, so it needs only the registry and a repository and can run
// without dependencies(). Each builder holds its own copy of the repository pointer: the ticket
// screens share one repository, and it outlives any single controller, for example when the
// controllers are deleted at sign-out and built again for the next user.
void BaseBinding::registerTicketControllers(const std::shared_ptr<TicketRepository> &repository)
{
    lazyController<TicketListController>(repository);
    lazyController<TicketStatusController>(repository);
    lazyController<TicketGalleryListController>(repository);
    lazyController<TicketGalleryFullImageController>(repository);
    lazyController<TicketHistoryListController>(repository);
    lazyController<TicketAddNewController>(repository);
    lazyController<TicketUpdateController>(repository);
    lazyController<TicketActionController>(repository);
    lazyController<TicketCloseController>(repository);
    lazyController<TicketCancelController>(repository);
}

/*
 * Sets up the application's local storage. Registration creates the box store in the documents
 * folder, puts it in the registry and gives it an adapter for each record type; it has to come
 * before any box is opened. The holders are then opened one after another in the order of a type
 * list, and damage limited to single boxes is gathered and reported together at the end. The
 * settings box can also be opened by itself, straight from the store.
 */
#include "app/helpers/box_functions.h"

#include "app/core/registry.h"
#include "app/data/model/alert/alert_attachment_type.h"
#include "app/data/model/alert/alert_attachments_model.h"
#include "app/data/model/alert/attachment_model.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/common/color_adapter.h"
#include "app/data/model/common/icon_data.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/data/model/demo_usage/basic_widget_id.h"
#include "app/data/model/demo_usage/demo_usage_model.h"
#include "app/data/model/fcm/app_remote_message_model.h"
#include "app/data/model/fcm/app_remote_message_type_model.h"
#include "app/data/model/frequency_type/frequency_type.h"
#include "app/data/model/home_modules/home_modules_list_model.h"
#include "app/data/model/home_modules/user_module_privilege_model.h"
#include "app/data/model/location/annual_power_usage_model.h"
#include "app/data/model/location/monthly_power_usage_model.h"
#include "app/data/model/location/power_usage_filter_model.h"
#include "app/data/model/location/table_data.h"
#include "app/data/model/operator/operator_report_model.h"
#include "app/data/model/operator/report_drill_down_model.h"
#include "app/data/model/settings/settings_model.h"
#include "app/data/model/view_tab/reservation_view_tab_container_model.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"
#include "app/helpers/box_holder_types.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"
#include "platform/platform.h"
#include "platform/platform_services.h"

#include <functional>

namespace {

// Builds one adapter per type argument, in the order given; each must be default constructible.
template <class... Adapters> std::vector<std::shared_ptr<const boxstore::TypeAdapter>> make()
{
    return {std::make_shared<const Adapters>()...};
}

// The local shared pointer keeps the holder alive while the opening is suspended. The same holder
// is put back in the registry only after its box has opened; when opening throws, that step is not
// reached.
template <class Holder> QCoro::Task<> openHolder()
{
    std::shared_ptr<Holder> holder = core::Registry::findShared<Holder>();
    co_await holder->openBox();
    core::Registry::replace<Holder>(holder);
}

// The argument serves only to deduce the holder types. The result holds functions, not running
// tasks, so a box starts to open when its step is called, and the list's order becomes the opening
// order.
template <class... Holders>
std::vector<std::function<QCoro::Task<>()>> openSteps(box_holders::List<Holders...>)
{
    return {&openHolder<Holders>...};
}

} // namespace

namespace box_functions {

// The ids below match the types by position: the 24th, AppRemoteMessageModelAdapter, has id 16.
// They are notes only, as no id is passed to an adapter here. Keep both lists in step when adding
// a type.
std::vector<std::shared_ptr<const boxstore::TypeAdapter>> recordAdapters()
{
    // Type ids 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 15, 24, 38, 36, 25, 26,
    // 27, 37, 28, 14, 16, 17, 18, 19, 20, 21, 33, 22, 23, 34, 35, 29, 30, 31, 32, 39.
    return make<UserModulePrivilegeModelAdapter, HomeModulesListModelAdapter,
                ReservationViewTabContainerModelAdapter, ReservationViewTabGroupModelAdapter,
                UserNotificationModelAdapter, OnDemandUserNotificationListModelAdapter,
                LoadFullNotificationImageModelAdapter, UserAlertNotificationListModelAdapter,
                AlertAttachmentsModelAdapter, AttachmentsAdapter, IconDataAdapter, ColorAdapter,
                AlertAttachmentTypeAdapter, AnnualPowerUsageModelAdapter, AnnualPowerUsageFilterModelAdapter,
                MonthlyPowerUsageModelAdapter, MonthlyPowerUsageFilterModelAdapter, CompanyListAdapter,
                UserBuildingsListAdapter, ValueTypesListAdapter, MonthListAdapter, YearListAdapter,
                TableDataAdapter, AppRemoteMessageModelAdapter, AppRemoteMessageTypeAdapter,
                FrequencyTypeIdAdapter, FrequencySpecialTypeAdapter, DemoUsageModelAdapter,
                DemoUsageModelDataAdapter, DemoUsageGaugeModelDataAdapter, ChartSampleDataAdapter,
                BasicWidgetIdAdapter, BasicWidgetGroupIdAdapter, DemoUsagePieModelDataAdapter,
                GraphsDataAdapter, OperatorReportModelAdapter, ChartDynamicSampleDataAdapter,
                ReportDrillDownModelAdapter, SettingsModelAdapter>();
}

QCoro::Task<> registerBoxAdapters()
{
    const QString documents = platform::services().documents().path();
    auto store =
        std::make_shared<boxstore::BoxStore>(documents + QLatin1Char('/') + boxstore::kStoreFolderName);
    // The pointer is moved into the registry, so the store is reached through the returned
    // reference from here on.
    boxstore::BoxStore &registered = core::Registry::put<boxstore::BoxStore>(std::move(store), true);
    for (auto &adapter : recordAdapters())
        registered.registerAdapter(std::move(adapter));
    if (platform::isMobile())
        platform::services().display().setHighestRefreshRate();
    // Nothing is awaited above; this statement is what makes the function a coroutine that can
    // return a task.
    co_return;
}

// The message is that of the first failure. The base class is initialised before the member, so
// the front element is read before the vector is moved away.
BoxesNotOpened::BoxesNotOpened(std::vector<boxstore::BoxError> failures)
    : std::runtime_error(failures.empty() ? std::string("No box failed") : failures.front().what()),
      _failures(std::move(failures))
{
}

// Tells whether the other boxes may still be opened after this error. Either test is enough: the
// box is unreadable, or the error's action is to keep cut bytes.
bool failsAlone(const boxstore::BoxError &error)
{
    return error.kind() == boxstore::BoxError::Kind::unreadable ||
           error.action() == boxstore::BoxError::Action::keepCutBytes;
}

// If the second and fourth boxes fail alone, the others are still opened, and the exception then
// lists both failures with the second box's text as its message.
QCoro::Task<> openBoxes()
{
    std::vector<boxstore::BoxError> failures;
    for (const auto &open : openSteps(box_holders::InOrder{})) {
        try {
            co_await open();
        } catch (const boxstore::BoxError &error) {
            // Any other box error ends the opening at once, and the holders later in the list are
            // not tried.
            if (!failsAlone(error))
                throw;
            failures.push_back(error);
        }
    }
    // Thrown only after the loop, so by then every holder has had its turn.
    if (!failures.empty())
        throw BoxesNotOpened(std::move(failures));
}

// Needs the store that registerBoxAdapters puts in the registry. It involves no holder, and a
// failure to open reaches whoever awaits the task.
QCoro::Task<> openSettingsBox()
{
    core::Registry::find<boxstore::BoxStore>().openBox(QString::fromLatin1(kSettingsBoxName));
    co_return;
}

} // namespace box_functions

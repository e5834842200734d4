/*
 * Names the holder types once, as a compile-time list that other code can walk without repeating
 * them. A function template that takes a List deduces the pack from its argument and handles the
 * types in the order written, as registerAll does with InOrder{}. A new holder needs its include
 * here and its place in InOrder.
 */
#pragma once

// The fifteen box holders, in the order they are built, registered and opened.

#include "app/data/box/alert_attachment_model_box.h"
#include "app/data/box/annual_power_usage_filter_model_box.h"
#include "app/data/box/annual_power_usage_model_box.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/home_modules_list_model_box.h"
#include "app/data/box/load_full_notification_image_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/operator_report_model_box.h"
#include "app/data/box/report_drill_down_model_box.h"
#include "app/data/box/reservation_view_tab_container_model_box.h"
#include "app/data/box/reservation_view_tab_group_model_box.h"
#include "app/data/box/settings_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/box/user_module_privilege_model_box.h"
#include "app/data/box/user_notification_model_box.h"

namespace box_holders {

// Has no members: the types travel in the template arguments alone, so creating an InOrder{}
// builds no holder.
template <class... Holders> struct List {
};

using InOrder =
    List<HomeModulesListModelBox, ReservationViewTabContainerModelBox, ReservationViewTabGroupModelBox,
         UserNotificationModelBox, OnDemandUserNotificationListModelBox, LoadFullNotificationImageModelBox,
         OperatorReportModelBox, UserAlertNotificationModelBox, AlertAttachmentModelBox,
         AnnualPowerUsageModelBox, AnnualPowerUsageFilterModelBox, AppRemoteMessageModelBox,
         UserModulePrivilegeModelBox, ReportDrillDownModelBox, SettingsModelBox>;

} // namespace box_holders

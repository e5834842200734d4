#pragma once

// Fills the stores as a long-used app has them, for the benchmarks that
// start a process over what an earlier one stored.

#include "alert_rows.h"
#include "snapshot_records.h"

#include "app/core/registry.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/data/repository/alert_repository.h"

#include <QString>

#include <vector>

namespace bench_records {

// `count` snapshots with charts of the definition, as the server sends a history.
inline void storeSnapshots(qint64 definition, int count)
{
    std::vector<UserNotificationModelBox::Record> stored;
    for (int i = 1; i <= count; ++i) {
        boost::json::object row = snapshotRow(i, true);
        row["notification_id"] = definition;
        stored.push_back(std::make_shared<UserNotificationModel>(UserNotificationModel::fromJson(row)));
    }
    core::Registry::find<UserNotificationModelBox>().putAll(stored);
}

// `count` alerts with their entries in the notification centre.
inline void storeAlertsWithEntries(int count)
{
    boost::json::array rows;
    for (int id = 1; id <= count; ++id)
        rows.push_back(alertRow(id));
    const std::vector<AlertRepository::Alert> alerts =
        AlertRepository::readAlertList(boost::json::object{{"sync", true}, {"data", std::move(rows)}});
    std::vector<AppRemoteMessageModelBox::Entry> entries;
    for (const AlertRepository::Alert &alert : alerts)
        entries.push_back(std::make_shared<AppRemoteMessageModel>(
            AlertRepository::mirrorOf(*alert, QStringLiteral("m%1").arg(alert->notificationAlertId))));
    core::Registry::find<UserAlertNotificationModelBox>().putAll(alerts);
    core::Registry::find<AppRemoteMessageModelBox>().addAll(entries);
}

} // namespace bench_records

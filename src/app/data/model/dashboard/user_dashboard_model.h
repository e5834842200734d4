#pragma once

#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "app/data/model/demo_usage/demo_usage_model.h"

#include <QString>

#include <boost/json/object.hpp>

#include <memory>
#include <vector>

// The answer of the refresh of one definition: the snapshot the server has
// just made of it. Not stored; the definition and full-screen stores take
// what they need from it.
struct UserDashboardModel {
    bool status = false;
    qint64 userNotificationId = 0; // the new snapshot
    qint64 notificationUserId = 0;
    qint64 notificationId = 0; // the refreshed definition
    qint64 typeId = 0;         // an integer here, unlike the definition's text
    QString type;
    QString typeName;
    QString frequencyType;
    QString frequencyTime;
    QString createdTime;
    QString notificationName;
    QString image;     // the new snapshot's picture, standard Base64
    QString lastImage; // the picture the definition's card shows from now on
    bool isChartData = false;
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    std::vector<std::vector<std::shared_ptr<ChartSampleData>>> chartSampleData;

    // Throws record::JsonError for a value of the wrong JSON type.
    static UserDashboardModel fromJson(const boost::json::object &json);
};

// The definition shows the refreshed snapshot from now on: its time, id,
// picture and widgets (the history count is the caller's).
void takeLastSnapshot(OnDemandUserNotificationListModel &definition, const UserDashboardModel &answer);

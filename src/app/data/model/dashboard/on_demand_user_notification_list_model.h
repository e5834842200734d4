#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"

#include <QString>

#include <boost/json/object.hpp>

#include <memory>
#include <vector>

// A dashboard, frame or slide definition with its latest snapshot.
struct OnDemandUserNotificationListModel {
    qint64 notificationId = 0;
    qint64 notificationUserId = 0;
    QString type;
    QString typeId; // the kind in decimal: "1", "2" or "3"
    QString typeName;
    QString notificationName;
    QString frequencyType;
    QString frequencyTime;
    QString createdTime;
    QString lastNotificationTime;
    QString shortMessage;
    QString message;
    QString lastImage; // standard Base64; empty when there is none
    qint64 lastUserNotificationId = 0;
    bool isRefreshing = false; // while a refresh runs; never stored as true
    qint64 countUserNotifications = 0;
    qint64 userId = 0;
    bool isChartData = false;
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    // One point list per chartData entry.
    std::vector<std::vector<std::shared_ptr<ChartSampleData>>> chartSampleData;

    // Throws record::JsonError when "type_id" is missing or not a text, or a
    // value has the wrong JSON type.
    static OnDemandUserNotificationListModel fromJson(const boost::json::object &json);
};

class OnDemandUserNotificationListModelAdapter final
    : public record_layout::RecordAdapter<OnDemandUserNotificationListModel> {
public:
    OnDemandUserNotificationListModelAdapter();
};

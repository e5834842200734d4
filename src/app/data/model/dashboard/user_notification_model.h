#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"
#include "app/data/model/demo_usage/widget_points.h"
#include "app/data/model/frequency_type/frequency_type.h"

#include <QString>

#include <boost/json/object.hpp>

#include <memory>
#include <vector>

// One snapshot of a dashboard, frame or slide.
struct UserNotificationModel {
    qint64 userNotificationId = 0;
    qint64 notificationId = 0;
    QString type;
    QString typeName;
    QString notificationName;
    QString frequencyType;
    QString frequencyTime;
    QString image; // the picture's bytes in standard Base64
    QString createdTime;
    QString shortMessage;
    QString message;
    bool isUnread = false;
    bool isDeleted = false;
    qint64 userId = 0;
    FrequencySpecialType frequencySpecialType = FrequencySpecialType::none;
    FrequencyTypeId frequencyTypeId = FrequencyTypeId::none;
    qint64 moduleId = 0;
    bool isChartData = false;
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    // One point list per chartData entry, built from its rows each time it
    // is asked: only the rows are kept (and stored with their points).
    widget_points::PointLists chartSampleData() const;

    // Throws record::JsonError for a value of the wrong JSON type or an
    // enumeration position outside its members.
    static UserNotificationModel fromJson(const boost::json::object &json);
};

class UserNotificationModelAdapter final : public record_layout::RecordAdapter<UserNotificationModel> {
public:
    UserNotificationModelAdapter();
};

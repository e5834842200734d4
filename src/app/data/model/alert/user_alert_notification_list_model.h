#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/alert/attachment_model.h"
#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"

#include <QString>

#include <boost/json/object.hpp>

#include <memory>
#include <vector>

// An alert (notificationType 1) or a report (2) the server sent the user.
// Every key may be missing (its default is taken); a present value of the
// wrong type fails the whole alert with record::JsonError.
struct UserAlertNotificationListModel {
    qint64 notificationAlertId = 0;
    QString alertTimeStamp;
    QString alertType;
    QString alertPriority;
    QString alertSource;
    QString alertContent;
    QString alertReadStatus;
    QString alertText;
    QString alertColor;
    QString textColor;
    QString locationName;
    // Measures keep whatever the server sent (a number is expected).
    boxstore::Value spaceActualDeviation;
    boxstore::Value spaceAdjustedDeviation;
    boxstore::Value spaceAdjustedPercentage;
    boxstore::Value currentUsage;
    boxstore::Value alertUsageTiming;
    boxstore::Value spaceMean;
    boxstore::Value spaceUpperLimit;
    boxstore::Value spaceLowerLimit;
    QString spaceName;
    QString buildingName;
    QString deviceName;
    QString datapointType;
    QString alertSourceId;
    bool isUnread = true;
    bool isDeleted = true;
    QString lastAttachment;
    qint64 userId = 0;
    std::vector<std::shared_ptr<Attachments>> attachments;
    bool isChartData = false;
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    std::vector<std::vector<std::shared_ptr<ChartSampleData>>> chartSampleData;
    bool isTicket = false;
    bool isTicketModule = false;
    bool isTicketDatapointAccess = false;
    qint64 datapointId = 0;
    qint64 datapointTypeId = 0;
    qint64 serverId = 0;
    QString measurementNotificationTypeName;
    qint64 measurementNotificationTypeId = 0;
    QString interfaceName;
    qint64 notificationType = 1;

    // With "is_chart_data" true, each widget of "chart_data" (a list, or one
    // object) goes into chartData and its rows, as points chosen by the
    // widget's kind, into chartSampleData at the same position.
    static UserAlertNotificationListModel fromJson(const boost::json::object &json);
};

namespace alert_charts {
// One data row of an alert's widget as a chart point, read by the widget's
// kind as every widget record reads it (widget_points::rowPoint); a plotted
// value that is not a number fails the alert.
ChartSampleData pointOf(const DemoUsageModelData &row, BasicWidgetId kind);
} // namespace alert_charts

class UserAlertNotificationListModelAdapter final
    : public record_layout::RecordAdapter<UserAlertNotificationListModel> {
public:
    UserAlertNotificationListModelAdapter();
};

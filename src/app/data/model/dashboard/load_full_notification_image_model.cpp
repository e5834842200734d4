#include "app/data/model/dashboard/load_full_notification_image_model.h"

#include "app/data/model/demo_usage/widget_points.h"
#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = LoadFullNotificationImageModel;

// "chart_data" is read by hand after the list (widget_points).
constexpr auto kFields = describe<M>(
    "LoadFullNotificationImageModel",
    field(&M::userNotificationId,  "user_notification_id",  0,   json::orEmpty(), box::required()),
    field(&M::status,              "status",                1,   json::orEmpty(), box::required()),
    field(&M::notificationName,    "notification_name",     2,   json::orEmpty(), box::required()),
    field(&M::image,               "image",                 3,   json::orEmpty(), box::required()),
    field(&M::type,                "type",                  4,   json::orEmpty(), box::orEmpty()),
    field(&M::typeName,            "type_name",             5,   json::orEmpty(), box::orEmpty()),
    field(&M::frequencyType,       "frequency_type",        6,   json::orEmpty(), box::orEmpty()),
    field(&M::frequencyTime,       "frequency_time",        7,   json::orEmpty(), box::orEmpty()),
    field(&M::isChartData,         "is_chart_data",         8,   json::orEmpty(), box::orEmpty()),
    boxField(&M::chartData,       9,   box::orEmpty()),
    boxField(&M::chartSampleData, 10,  box::orEmpty()));

} // namespace

LoadFullNotificationImageModel LoadFullNotificationImageModel::fromJson(const boost::json::object &json)
{
    LoadFullNotificationImageModel record = kFields.fromJson(json);
    widget_points::Read widgets = widget_points::read(json, widget_points::Rule::snapshot, kFields.name());
    record.chartData = std::move(widgets.widgets);
    record.chartSampleData = std::move(widgets.points);
    return record;
}

LoadFullNotificationImageModelAdapter::LoadFullNotificationImageModelAdapter() : RecordAdapter(6, kFields) {}

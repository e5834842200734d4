/*
 * Reads a snapshot's full picture and charts from JSON and lays the record out for its box, with
 * one field table serving both. The table has no JSON key for the widgets, so fromJson adds them
 * in a second step. Points are not a member: they are rebuilt from the widgets both for callers
 * and for the stored field.
 */
#include "app/data/model/dashboard/load_full_notification_image_model.h"

#include "app/data/model/demo_usage/widget_points.h"
#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = LoadFullNotificationImageModel;

// Shared by chartSampleData and the derived box field, so the stored points and those handed to a
// view follow the same rule.
widget_points::PointLists pointsOfRows(const M &record)
{
    return widget_points::pointsOf(record.chartData, widget_points::Rule::snapshot);
}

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
    derivedBoxField(&pointsOfRows, 10));

} // namespace

// The table produces a fresh record, so the widgets can only be set afterwards. The table's name
// is passed on to the widget reader to keep one record name for both steps.
LoadFullNotificationImageModel LoadFullNotificationImageModel::fromJson(const boost::json::object &json)
{
    LoadFullNotificationImageModel record = kFields.fromJson(json);
    record.chartData = widget_points::readWidgets(json, kFields.name());
    return record;
}

widget_points::PointLists LoadFullNotificationImageModel::chartSampleData() const
{
    return pointsOfRows(*this);
}

// The positions 0 to 10 in kFields are the stored format: renumbering one would misread records
// already in the box. Fields 0 to 3 must be present in a stored record, while 4 to 9 may be
// absent.
LoadFullNotificationImageModelAdapter::LoadFullNotificationImageModelAdapter() : RecordAdapter(6, kFields) {}

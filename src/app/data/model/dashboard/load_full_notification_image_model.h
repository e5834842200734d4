#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"
#include "app/data/model/demo_usage/widget_points.h"

#include <QString>

#include <boost/json/object.hpp>

#include <memory>
#include <vector>

// A snapshot's full-size picture and charts, kept for the full-screen view.
struct LoadFullNotificationImageModel {
    qint64 userNotificationId = 0;
    bool status = false;
    QString notificationName;
    QString image; // the picture's bytes in standard Base64
    QString type;
    QString typeName;
    QString frequencyType;
    QString frequencyTime;
    bool isChartData = false;
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    // One point list per chartData entry, built from its rows each time it
    // is asked: only the rows are kept (and stored with their points).
    widget_points::PointLists chartSampleData() const;

    // Throws record::JsonError for a value of the wrong JSON type.
    static LoadFullNotificationImageModel fromJson(const boost::json::object &json);
};

class LoadFullNotificationImageModelAdapter final
    : public record_layout::RecordAdapter<LoadFullNotificationImageModel> {
public:
    LoadFullNotificationImageModelAdapter();
};

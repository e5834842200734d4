#pragma once

// The energy reports of one building for one year, as the building
// repository reads them for the interactive dashboard. A report answer is one
// widget object at the top level; the records wrap it and, for the kinds the
// dashboard draws from points, build the point list. Nothing is stored.
// Readers fail with record::JsonError on a body of the wrong shape.

#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"
#include "app/data/model/location/power_usage_filter_items.h"

#include <boost/json/value.hpp>

#include <memory>
#include <vector>

// "/period-filter": the report years, a JSON array of {"id"}.
struct PeriodFilterModel {
    std::vector<std::shared_ptr<YearList>> years;
    static PeriodFilterModel fromJson(const boost::json::value &json);
};

// A building part or a general distribution.
struct Purpose {
    qint64 purposeId = 0; // sent as a decimal text
    QString purposeName;
    static Purpose fromJson(const boost::json::object &json);
};

// "/building-part-list" and "/general-distribution-list".
struct BuildingPartList {
    std::vector<Purpose> buildingPart;
    static BuildingPartList fromJson(const boost::json::object &json);
};

// "/three-year-report": with "chart_data" the answer as one widget, and for
// kind chart31 one point per row (x, and the three years in y, y1, y2).
struct ThreeYearReportModel {
    QString title;
    bool status = false;
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    std::vector<std::vector<std::shared_ptr<ChartSampleData>>> chartSampleData;
    static ThreeYearReportModel fromJson(const boost::json::object &json);
};

// "/annual-energy-report": for kind chart8 one point per row (the month and
// its values).
struct AnnualEnergyReportModel {
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    std::vector<std::vector<std::shared_ptr<ChartDynamicSampleData>>> chartSampleData;
    static AnnualEnergyReportModel fromJson(const boost::json::object &json);
};

// "/distribution-general-report" and "/distribution-energy-report": always one widget.
struct DistributionEnergyReportModel {
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    static DistributionEnergyReportModel fromJson(const boost::json::object &json);
};

struct MeterData {
    QString total;
    QString valueUnit;
    static MeterData fromJson(const boost::json::object &json);
};

// Meter name -> total, in the answer's order.
using MeterTable = std::vector<std::pair<QString, MeterData>>;

// "/meters-period-report": one table each (empty when the value is no object).
struct MeterUsageData {
    bool status = false;
    std::vector<MeterTable> totalUsageByArea;
    std::vector<MeterTable> totalUsage;
    static MeterUsageData fromJson(const boost::json::object &json);
};

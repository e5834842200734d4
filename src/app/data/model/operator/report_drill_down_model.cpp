/*
 * Reads the report of one date and keeps its table twice: as typed rows and as maps of what was
 * sent. Two field tables split the work: kAnswer names the keys of the answer, kFields the box
 * numbers of the whole record, including the ids that only the request knows.
 */
#include "app/data/model/operator/report_drill_down_model.h"

#include "app/data/record/record_description.h"

#include <boost/json.hpp>

namespace {

using namespace record;
using M = ReportDrillDownModel;

constexpr auto kFields = describe<M>(
    "ReportDrillDownModel",
    boxField(&M::status,           0,   box::orEmpty()),
    boxField(&M::date,             1,   box::orEmpty()),
    boxField(&M::reportName,       2,   box::orEmpty()),
    boxField(&M::tableData,        3,   box::orEmpty()),
    boxField(&M::tableDataUpdated, 4,   box::orEmpty()),
    boxField(&M::contractsId,      5,   box::orEmpty()),
    boxField(&M::reportId,         6,   box::orEmpty()));

// What the answer gives; the ids come from the request.
constexpr auto kAnswer = describe<M>(
    "ReportDrillDownModel",
    jsonField(&M::status,     "status",      json::orEmpty()),
    jsonField(&M::date,       "date",        json::orEmpty()),
    jsonField(&M::reportName, "report_name", json::orEmpty()),
    jsonField(&M::tableData,  "table_data",  json::orEmpty()));

} // namespace

ReportDrillDownModel ReportDrillDownModel::fromJson(const boost::json::object &json, qint64 contractsId,
                                                    qint64 reportId)
{
    ReportDrillDownModel model = kAnswer.fromJson(json);
    // The typed read comes first, so a mistyped answer throws before the raw rows are copied. A
    // row without datapoint_count gets "0" in tableData but has no such key in its map. Without an
    // array the maps stay empty.
    if (const boost::json::value *rows = json.if_contains("table_data"); rows && rows->is_array()) {
        for (const boost::json::value &row : rows->get_array())
            model.tableDataUpdated.push_back(record::json::toValue(row).toMap());
    }
    // kAnswer does not name the ids, so they are 0 until this point.
    model.contractsId = contractsId;
    model.reportId = reportId;
    return model;
}

ReportDrillDownModelAdapter::ReportDrillDownModelAdapter() : RecordAdapter(32, kFields) {}

/*
 * Maps one usage table row between the server's keys, its members and its stored form through a
 * single field table, which fromJson and the adapter share.
 */
#include "app/data/model/location/table_data.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = TableData;

// The count is kept as sent: a number 12 stays a number, and a missing key gives the text "0", not
// a number 0. That default belongs to the JSON rule; the stored rule names none.
constexpr auto kFields = describe<M>(
    "TableData",
    //    member             JSON key           box no.  JSON rule                 stored rule
    field(&M::clientName,     "client_name",     0,   json::orEmpty(),          box::required()),
    field(&M::startReading,   "start_reading",   1,   json::orEmpty(),          box::required()),
    field(&M::lastReading,    "last_reading",    2,   json::orEmpty(),          box::required()),
    field(&M::totalReading,   "total_reading",   3,   json::orEmpty(),          box::required()),
    field(&M::datapointCount, "datapoint_count", 4,   json::orDefault("0"),     box::orEmpty()),
    field(&M::meter,          "meter",           5,   json::orEmpty(),          box::required()));

} // namespace

TableData TableData::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

TableDataAdapter::TableDataAdapter() : RecordAdapter(14, kFields) {}

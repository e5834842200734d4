#include "app/data/model/location/table_data.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = TableData;

constexpr auto kFields = describe<M>(
    "TableData",
    boxField(&M::clientName,     0,   box::required()),
    boxField(&M::startReading,   1,   box::required()),
    boxField(&M::lastReading,    2,   box::required()),
    boxField(&M::totalReading,   3,   box::required()),
    boxField(&M::datapointCount, 4,   box::orEmpty()),
    boxField(&M::meter,          5,   box::required()));

} // namespace

TableDataAdapter::TableDataAdapter() : RecordAdapter(14, kFields) {}

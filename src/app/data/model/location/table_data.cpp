#include "app/data/model/location/table_data.h"

using namespace record_layout;

TableDataAdapter::TableDataAdapter()
    : RecordAdapter(14, "TableData",
                    {
                        required(0, &TableData::clientName),
                        required(1, &TableData::startReading),
                        required(2, &TableData::lastReading),
                        required(3, &TableData::totalReading),
                        absentable(4, &TableData::datapointCount),
                        required(5, &TableData::meter),
                    })
{
}

#pragma once

#include "app/data/box/record_layout.h"

#include <QString>

#include <boost/json/fwd.hpp>

// One row of a power usage table.
struct TableData {
    QString clientName;
    QString startReading;
    QString lastReading;
    QString totalReading;
    boxstore::Value datapointCount = QStringLiteral("0"); // text or number, as sent
    qint64 meter = 0;

    // Texts "" and meter 0 when absent, "datapoint_count" as sent ("0" when
    // absent); a value of another type throws record::JsonError.
    static TableData fromJson(const boost::json::object &json);
};

class TableDataAdapter final : public record_layout::RecordAdapter<TableData> {
public:
    TableDataAdapter();
};

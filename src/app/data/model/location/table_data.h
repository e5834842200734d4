#pragma once

#include "app/data/box/record_layout.h"

#include <QString>

// One row of a power usage table.
struct TableData {
    QString clientName;
    QString startReading;
    QString lastReading;
    QString totalReading;
    boxstore::Value datapointCount = QStringLiteral("0"); // text or number, as sent
    qint64 meter = 0;
};

class TableDataAdapter final : public record_layout::RecordAdapter<TableData> {
public:
    TableDataAdapter();
};

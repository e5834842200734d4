#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/location/table_data.h"

#include <QString>

#include <memory>
#include <vector>

struct AnnualPowerUsageModel {
    QString title;
    std::vector<std::shared_ptr<TableData>> tableData;
    bool status = false;
    // The rows as the server sent them, keys in the answer's order.
    std::vector<boxstore::ValueMap> tableDataUpdated;
};

class AnnualPowerUsageModelAdapter final : public record_layout::RecordAdapter<AnnualPowerUsageModel> {
public:
    AnnualPowerUsageModelAdapter();
};

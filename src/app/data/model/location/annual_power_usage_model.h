#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/location/table_data.h"

#include <QString>

#include <boost/json/object.hpp>

#include <memory>
#include <vector>

struct AnnualPowerUsageModel {
    QString title;
    std::vector<std::shared_ptr<TableData>> tableData;
    bool status = false;
    // The rows as the server sent them, keys in the answer's order.
    std::vector<boxstore::ValueMap> tableDataUpdated;

    // "table_data" feeds both lists: each element through TableData (an
    // element that is no object fails the answer), and the element objects
    // themselves when every one is an object. Fails with record::JsonError.
    static AnnualPowerUsageModel fromJson(const boost::json::object &json);
};

// The element objects of json[key], keys in the order sent, when it is a
// list of objects only; empty otherwise.
namespace power_usage {
std::vector<boxstore::ValueMap> objectRows(const boost::json::object &json, const char *key);
}

class AnnualPowerUsageModelAdapter final : public record_layout::RecordAdapter<AnnualPowerUsageModel> {
public:
    AnnualPowerUsageModelAdapter();
};

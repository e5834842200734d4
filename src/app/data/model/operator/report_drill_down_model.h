#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/location/table_data.h"

#include <QString>

#include <boost/json/fwd.hpp>

#include <memory>
#include <vector>

// The operator report of one date, as a table.
struct ReportDrillDownModel {
    bool status = false;
    QString date;
    QString reportName;
    std::vector<std::shared_ptr<TableData>> tableData;
    std::vector<boxstore::ValueMap> tableDataUpdated; // rows as sent, keys in the answer's order
    qint64 contractsId = 0;
    qint64 reportId = 0;

    // "status", "date" and "report_name" with their defaults; the rows of
    // "table_data" both as TableData and as sent; the ids as given.
    // Throws record::JsonError for a mistyped answer.
    static ReportDrillDownModel fromJson(const boost::json::object &json, qint64 contractsId, qint64 reportId);
};

class ReportDrillDownModelAdapter final : public record_layout::RecordAdapter<ReportDrillDownModel> {
public:
    ReportDrillDownModelAdapter();
};

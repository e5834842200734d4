#pragma once

// The operator report's dropdown answers: the user's contracts and the
// reports of one contract. Read from the server at every request, never
// stored. A key of the wrong type throws record::JsonError; a list key that
// is missing or not a list gives no entries.

#include <QString>

#include <boost/json/fwd.hpp>

#include <memory>
#include <vector>

struct ContractList {
    qint64 contractsId = 0;
    QString contractsName;

    static ContractList fromJson(const boost::json::object &json);
};

struct ReportList {
    qint64 reportId = 0;
    QString reportName;

    static ReportList fromJson(const boost::json::object &json);
};

struct OperatorContractListModel {
    std::vector<std::shared_ptr<ContractList>> contractList;
    bool status = false; // read, not used

    static OperatorContractListModel fromJson(const boost::json::object &json);
};

struct OperatorContractReportListModel {
    std::vector<std::shared_ptr<ReportList>> reportList;
    bool status = false; // read, not used

    static OperatorContractReportListModel fromJson(const boost::json::object &json);
};

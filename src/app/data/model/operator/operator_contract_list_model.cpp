/*
 * Reads the two dropdown answers, contracts and reports, through four field tables: one for each
 * kind of entry and one for each answer around it. The tables hold JSON keys without box numbers,
 * and no adapter uses them, since nothing here is stored.
 */
#include "app/data/model/operator/operator_contract_list_model.h"

#include "app/data/record/record_description.h"

#include <boost/json.hpp>

namespace {

using namespace record;

// clang-format off

constexpr auto kContract = describe<ContractList>(
    "ContractList",
    jsonField(&ContractList::contractsId,   "contracts_id",   json::orEmpty()),
    jsonField(&ContractList::contractsName, "contracts_name", json::orEmpty()));

constexpr auto kReport = describe<ReportList>(
    "ReportList",
    jsonField(&ReportList::reportId,   "report_id",   json::orEmpty()),
    jsonField(&ReportList::reportName, "report_name", json::orEmpty()));

// The two keys fail differently: a contract_list that is not a list gives no entries, while a
// status of the wrong type throws. An empty dropdown therefore does not prove that the server sent
// a list.
constexpr auto kContracts = describe<OperatorContractListModel>(
    "OperatorContractListModel",
    jsonField(&OperatorContractListModel::contractList, "contract_list", json::orEmpty<json::ObjectsOnly>()),
    jsonField(&OperatorContractListModel::status,       "status",        json::orEmpty()));

// Same rules as kContracts, so both dropdowns treat a missing or mistyped list alike.
constexpr auto kReports = describe<OperatorContractReportListModel>(
    "OperatorContractReportListModel",
    jsonField(&OperatorContractReportListModel::reportList, "report_list", json::orEmpty<json::ObjectsOnly>()),
    jsonField(&OperatorContractReportListModel::status,     "status",      json::orEmpty()));

// clang-format on

} // namespace

ContractList ContractList::fromJson(const boost::json::object &json)
{
    return kContract.fromJson(json);
}

ReportList ReportList::fromJson(const boost::json::object &json)
{
    return kReport.fromJson(json);
}

OperatorContractListModel OperatorContractListModel::fromJson(const boost::json::object &json)
{
    return kContracts.fromJson(json);
}

OperatorContractReportListModel OperatorContractReportListModel::fromJson(const boost::json::object &json)
{
    return kReports.fromJson(json);
}

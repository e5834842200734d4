#pragma once

// The operator reports of the current server, keyed by contract/report/month.

#include "app/data/box/report_keyed_box.h"
#include "app/data/model/operator/operator_report_model.h"

class OperatorReportModelBox : public ReportKeyedBox<OperatorReportModel, &OperatorReportModel::yearMonth> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("OperatorReportModelBoxV3_");

    explicit OperatorReportModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : ReportKeyedBox(std::move(preferences), kBoxPrefix)
    {
    }
};

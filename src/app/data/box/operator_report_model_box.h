#pragma once

// The operator reports of the current server, keyed by contract/report/month.

#include "app/data/box/typed_box_holder.h"
#include "app/data/model/operator/operator_report_model.h"

class OperatorReportModelBox : public TypedBoxHolder<OperatorReportModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("OperatorReportModelBoxV3_");

    explicit OperatorReportModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix)
    {
    }
};

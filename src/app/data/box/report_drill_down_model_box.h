#pragma once

// The operator report drill-downs of the current server, keyed by contract/report/date.

#include "app/data/box/typed_box_holder.h"
#include "app/data/model/operator/report_drill_down_model.h"

class ReportDrillDownModelBox : public TypedBoxHolder<ReportDrillDownModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("ReportDrillDownModelBoxV3_");

    explicit ReportDrillDownModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix)
    {
    }
};

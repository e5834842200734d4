#pragma once

// The operator report drill-downs of the current server, keyed by contract/report/date.

#include "app/data/box/report_keyed_box.h"
#include "app/data/model/operator/report_drill_down_model.h"

class ReportDrillDownModelBox : public ReportKeyedBox<ReportDrillDownModel, &ReportDrillDownModel::date> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("ReportDrillDownModelBoxV3_");

    explicit ReportDrillDownModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : ReportKeyedBox(std::move(preferences), kBoxPrefix)
    {
    }
};

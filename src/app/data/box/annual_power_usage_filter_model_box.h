#pragma once

// The annual power usage filter box of the current server. Nothing reads or writes it, so the holder keeps no
// handle of it.

#include "app/data/box/typed_box_holder.h"
#include "app/data/model/location/power_usage_filter_model.h"

class AnnualPowerUsageFilterModelBox : public TypedBoxHolder<AnnualPowerUsageFilterModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("annualPowerUsageFilterModelBox_");

    explicit AnnualPowerUsageFilterModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix, Keep::nothing)
    {
    }
};
